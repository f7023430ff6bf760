#include "frame/StateBase.h"

#include "frame/GameManager.h"

void StateBase::OnEnable() { GameManager::AddAction(engine::Callback<State>::Bind(this, &StateBase::UpdateAction)); }

void StateBase::OnDisable() {
    GameManager::RemoveAction(engine::Callback<State>::Bind(this, &StateBase::UpdateAction));
}
