#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}
class SettingPage;

/// The settings page's two progress buttons. Backup writes the code of the whole progress
/// (ProgressCode) to CodeFileName in the data folder and to the clipboard and tells the
/// player where. Restore reads a code from the clipboard, or from CodeFileName when the
/// clipboard holds none, shows what it holds and asks through the message box; on yes the
/// current progress is saved and kept (in the stores' backups, and as a code in
/// BeforeImportFileName, which restores it the same way), the new one is
/// staged (ProgressImport) and the game restarts on it, where it tells the player the
/// progress was restored. A code that is refused changes nothing and is told in Persian.
class ProgressTransfer : public engine::Component {
public:
    static constexpr const char* CodeFileName = "progress-code.txt";
    static constexpr const char* BeforeImportFileName = "progress-before-import.txt";

    engine::Ref<engine::Button> backup_btn;
    engine::Ref<engine::Button> restore_btn;

    void Backup();
    void Restore();
    /// The answer yes to Restore's question.
    void Replace();

    void Start() override;

    /// On the page's object, with the page's two buttons.
    static ProgressTransfer& Attach(SettingPage& page);

private:
    // The current progress, saved first, as a code; empty (logged) without stores.
    std::string CurrentCode();
    void Tell(const std::string& message, const std::string& path = "");

    std::string offered_;  // the code Restore asked about
};
