/*
 * Puts one object with the save component into the first scene.
 */
#include "online/StartupScene.h"

#include "online/Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void BuildStartupScene(engine::Scene& scene) { scene.CreateObject("Data").AddComponent<Data>(); }
