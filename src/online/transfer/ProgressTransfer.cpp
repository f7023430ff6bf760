/*
 * Turns the game's progress into a code the player can keep, and takes such a code back. Backup
 * saves the running game, encodes both stores and puts the code in a file and in the clipboard.
 * Restore looks for a code in those two places, decodes it and asks the player; a yes leads to
 * Replace, which keeps the present progress, stages the new code and requests a restart. The
 * stores are not overwritten here, since a staged code is applied when the game next starts. The
 * accepted text waits in offered_ between the question and the answer.
 */
#include "online/transfer/ProgressTransfer.h"

#include "frame/MessageController.h"
#include "frame/SavePipeline.h"
#include "frame/SettingPage.h"
#include "frame/kit/ScreenWiring.h"
#include "online/transfer/Clipboard.h"
#include "online/transfer/ProgressCode.h"
#include "online/transfer/ProgressImport.h"
#include "online/transfer/ProgressStores.h"
#include "online/transfer/ProgressSummary.h"
#include "platform/app/AppHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextFile.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreBackups.h"

namespace {

using Refusal = ProgressCode::Refusal;

// Empty never reaches this function, because Restore answers it with a hint about where to put a
// code. Foreign falls to the default text.
const char* RefusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::Newer:
            return "این کد را نسخهٔ تازه‌تری از بازی ساخته است. بازی را به‌روز کنید و دوباره امتحان کنید.";
        case Refusal::Damaged:
            return "این کد ناقص یا آسیب‌دیده است. آن را دوباره و کامل کپی کنید.";
        case Refusal::Tampered:
            return "این کد دستکاری شده است و پذیرفته نمی‌شود.";
        default:
            return "این متن کد پیشرفت این بازی نیست.";
    }
}

constexpr const char* Unchanged = "\nچیزی تغییر نکرد.";
constexpr const char* Failed = "بازیابی انجام نشد؛ پوشهٔ بازی نوشتنی نیست یا جا ندارد.\nچیزی تغییر نکرد.";

// A code in the clipboard is taken over the file; other copied text is not a reason to
// ignore a code in the file.

// The code file's text; empty when there is none (a file that cannot be read is logged).
std::string ReadCodeFile(const std::filesystem::path& file) {
    // The error_code overload keeps exists from throwing. A lookup that fails counts as no file,
    // and is not logged.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return {};
    std::string error;
    if (std::optional<std::string> text = engine::ReadTextFile(file, ProgressCode::MaxTextBytes, error)) return *text;
    engine::Log::Error("ProgressTransfer: " + error);
    return {};
}

bool WriteCodeFile(const std::filesystem::path& file, const std::string& code) {
    std::string error;
    if (engine::WriteTextFileAtomically(file, code, error)) return true;
    engine::Log::Error("ProgressTransfer: cannot write " + error);
    return false;
}

// Tests the opening letters only and leaves the version and the rest to Decode, so a code of a
// newer format passes too. With "\n FORGE1:" start is 2 and the five characters from there match;
// "hello" does not. Blank text gives npos, which has to be ruled out before compare, as compare
// throws for a position past the end.
bool LooksLikeCode(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string::npos && text.compare(start, ProgressCode::Magic.size(), ProgressCode::Magic) == 0;
}

}  // namespace

ProgressTransfer& ProgressTransfer::Attach(SettingPage& page) {
    auto& transfer = page.gameObject().AddComponent<ProgressTransfer>();
    // Start binds its handlers to these buttons, so they must be set before it runs.
    transfer.backup_btn = page.backup_btn;
    transfer.restore_btn = page.restore_btn;
    return transfer;
}

void ProgressTransfer::Start() {
    SetOnlyClick(backup_btn, engine::Callback<>::Bind(this, &ProgressTransfer::Backup));
    SetOnlyClick(restore_btn, engine::Callback<>::Bind(this, &ProgressTransfer::Restore));
    auto* plain = scene().Service<engine::PlainStore>();
    if (plain && plain->HasKey(ProgressImport::ImportedKey)) {
        // Deleted before the message so that the player is told once. Left in place, the mark
        // would also be collected into the next code with the other plain values.
        plain->DeleteKey(ProgressImport::ImportedKey);
        Tell("پیشرفت از کد بازیابی شد.");
    }
}

void ProgressTransfer::Tell(const std::string& message, const std::string& path) {
    if (MessageController* box = MessageController::instance()) {
        box->Show(message, nullptr);
        // The path on a line of its own, as it must be typed: Latin digits, left to right.
        if (!path.empty()) box->ShowDetail(path);
    } else
        engine::Log::Warning("ProgressTransfer: no message box for: " + message);
}

// Empty text means that there is no code, and both callers treat it as a failure. The call also
// saves the game, so it changes the stores as well as reading them.
std::string ProgressTransfer::CurrentCode() {
    auto* plain = scene().Service<engine::PlainStore>();
    auto* secure = scene().Service<engine::SecureStore>();
    if (!plain || !secure) {
        engine::Log::Error("ProgressTransfer: no stores, no progress code");
        return {};
    }
    // What the managers hold in memory reaches the stores first.
    SavePipeline::Of(scene()).Save(scene());
    size_t unnamed = 0;
    std::string code = ProgressCode::Encode(ProgressStores::Collect(*plain, *secure, &unnamed));
    // Unnamed rows do not stop the code: it is returned without them, and the log tells how many
    // it lacks.
    if (unnamed > 0)
        engine::Log::Warning("ProgressTransfer: " + std::to_string(unnamed) +
                             " secure values were not read by this run and are not in the code");
    return code;
}

void ProgressTransfer::Backup() {
    const auto* folder = scene().Service<engine::DataFolder>();
    const std::string code = CurrentCode();
    if (!folder || code.empty()) {
        Tell("ساختن کد پیشرفت ممکن نشد.");
        return;
    }
    const std::filesystem::path file = folder->File(CodeFileName);
    // The file and the clipboard are tried independently, since either one alone gives the player
    // a usable code. The two results choose among the four messages below.
    const bool saved = WriteCodeFile(file, code);
    const bool copied = Clipboard::SetText(code);
    engine::Log::Info("ProgressTransfer: progress code of " + std::to_string(code.size()) + " characters" +
                      (saved ? " written to " + file.string() : std::string(" not written")) +
                      (copied ? ", copied to the clipboard" : ", not in the clipboard"));
    if (saved && copied)
        Tell(
            "کد پیشرفت ساخته شد و در کلیپ‌بورد کپی شد.\nیک نسخه هم در این پرونده "
            "است:",
            file.string());
    else if (saved)
        Tell("کد پیشرفت در این پرونده ذخیره شد:", file.string());
    else if (copied)
        Tell("کد پیشرفت در کلیپ‌بورد کپی شد؛ نوشتن پرونده ممکن نشد.");
    else
        Tell("ذخیرهٔ کد پیشرفت ممکن نشد؛ پوشهٔ بازی نوشتنی نیست یا جا ندارد.");
}

void ProgressTransfer::Restore() {
    const auto* folder = scene().Service<engine::DataFolder>();
    std::string text = Clipboard::GetText();
    // A clipboard text that looks like a code wins. Otherwise the file's text takes its place, but
    // only when there is some; with no file the clipboard text stays and Decode gives the reason
    // for refusing it.
    if (!LooksLikeCode(text) && folder) {
        if (std::string file = ReadCodeFile(folder->File(CodeFileName)); !file.empty()) text = std::move(file);
    }
    const ProgressCode::Result code = ProgressCode::Decode(text);
    if (!code.values) {
        engine::Log::Warning("ProgressTransfer: the progress code is refused: " + code.reason);
        if (code.refusal == Refusal::Empty)
            Tell(std::string("کد پیشرفتی پیدا نشد. کد را در کلیپ‌بورد کپی کنید یا در پروندهٔ ") + CodeFileName +
                 " در پوشهٔ بازی بگذارید.");
        else
            Tell(std::string(RefusalText(code.refusal)) + Unchanged);
        return;
    }
    // The text is kept, not the decoded values, because Stage takes the code itself. Replace runs
    // later, from the message box, when the clipboard may already hold something else.
    offered_ = std::move(text);
    const std::string question = "این کد پیشرفت را دارد:\n" + ProgressSummary::Of(*code.values).Text() +
                                 "\nپیشرفت کنونی با آن جایگزین شود؟\nاز پیشرفت کنونی پشتیبان نگه داشته می‌شود.";
    if (MessageController* box = MessageController::instance())
        box->Show(question, engine::Callback<>::Bind(this, &ProgressTransfer::Replace), true, [] {});
    else
        engine::Log::Warning("ProgressTransfer: no message box to ask before replacing the progress");
}

void ProgressTransfer::Replace() {
    const auto* folder = scene().Service<engine::DataFolder>();
    auto* host = scene().Service<engine::AppHost>();
    // offered_ is emptied once an import is staged, so a second confirmation of the same question
    // stops here.
    if (offered_.empty() || !folder || !host) {
        engine::Log::Error("ProgressTransfer: nothing to import, or no data folder or host to import with");
        Tell(Failed);
        return;
    }
    // The progress being replaced is kept first: both stores in the backups, and a code of
    // its own beside the code file, which restores it the same way.
    const std::string current = CurrentCode();
    // Fetched after CurrentCode, whose save has by now brought the stores up to date for the
    // backup.
    auto* backups = scene().Service<engine::StoreBackups>();
    // The order matters: each step runs only when those before it succeeded, and Stage comes last,
    // so no import is staged unless the present progress has been kept. Without a backup service
    // that copy is skipped, and the code file alone holds the old progress.
    if (current.empty() || (backups && !backups->KeepBeforeReplace()) ||
        !WriteCodeFile(folder->File(BeforeImportFileName), current) || !ProgressImport::Stage(*folder, offered_)) {
        Tell(Failed);
        return;
    }
    offered_.clear();
    engine::Log::Info("ProgressTransfer: the import is staged; the game starts again on it (the replaced progress is in " +
                      folder->File(BeforeImportFileName).string() + ")");
    // The new progress takes effect only through this restart, when the staged code is applied to
    // the freshly opened stores.
    host->RequestRestart();
}
