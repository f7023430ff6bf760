/*
 * Switches a panel through its root's active flag, and does nothing where the root or button is
 * unset.
 */
#include "frame/UIBase.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void UIBase::Show() {
    if (root) root->SetActive(true);
}

void UIBase::Hide() {
    if (root) root->SetActive(false);
}

void UIBase::BeforeStart() {
    if (root) root->SetActive(defaultState);
    if (close_btn) {
        close_btn->onClick.Clear();
        // Bound through the virtual Hide, so a subclass's override runs on a close click.
        close_btn->onClick.Add(engine::Callback<>::Bind(this, &UIBase::Hide));
    }
}
