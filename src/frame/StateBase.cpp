/*
 * Binding the virtual UpdateAction lets GameManager's calls reach a subclass's override for as
 * long as it is enabled.
 */
#include "frame/StateBase.h"

#include "frame/GameManager.h"

void StateBase::BeforeEnable() { GameManager::AddAction(engine::Callback<State>::Bind(this, &StateBase::UpdateAction)); }

void StateBase::AfterDisable() {
    GameManager::RemoveAction(engine::Callback<State>::Bind(this, &StateBase::UpdateAction));
}
