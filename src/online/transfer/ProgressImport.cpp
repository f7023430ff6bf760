/*
 * Carries an imported code over to the next start. Stage only writes the code to a pending file
 * and leaves the stores alone; ApplyPending reads and decodes that file and hands the values to
 * both stores. The pending file is the only state between the two: it is removed once the values
 * are in, set aside when it cannot be read or decoded, and left in place when the replacement
 * fails.
 */
#include "online/transfer/ProgressImport.h"

#include <system_error>

#include "online/transfer/ProgressCode.h"
#include "online/transfer/ProgressStores.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

namespace {

// A staged code that no longer reads would be retried at every start: it goes aside.
void SetAside(const engine::DataFolder& folder, const std::string& why) {
    std::error_code error;
    std::filesystem::rename(folder.File(ProgressImport::PendingFile), folder.File(ProgressImport::DamagedFile), error);
    engine::Log::Error("Progress: the staged import cannot be applied (" + why + "); it is kept as " +
                       folder.File(ProgressImport::DamagedFile).string() + " and the progress stays as it was");
}

}  // namespace

bool ProgressImport::Stage(const engine::DataFolder& folder, std::string_view code) {
    std::string error;
    if (engine::WriteTextFileAtomically(folder.File(PendingFile), code, error)) return true;
    engine::Log::Error("Progress: the import cannot be staged: " + error);
    return false;
}

bool ProgressImport::ApplyPending(const engine::DataFolder& folder, engine::PlainStore& plain,
                                  engine::SecureStore& secure) {
    const std::filesystem::path file = folder.File(PendingFile);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return false;
    std::string readError;
    const std::optional<std::string> text = engine::ReadTextFile(file, ProgressCode::MaxTextBytes, readError);
    if (!text) {
        SetAside(folder, readError);
        return false;
    }
    ProgressCode::Result code = ProgressCode::Decode(*text);
    if (!code.values) {
        SetAside(folder, code.reason);
        return false;
    }
    // This extra entry goes to the stores with the decoded values, and the log below takes it off
    // again: 12 decoded plain values make 13 here and are reported as 12.
    code.values->plain.emplace_back(ImportedKey, 1);
    if (!ProgressStores::Replace(plain, secure, *code.values)) {
        engine::Log::Error("Progress: the staged import stays in " + file.string() + " for the next start");
        return false;
    }
    // Removed only after the replacement succeeded: if the game stops in between, the next start
    // finds the code and applies it again.
    std::filesystem::remove(file, error);
    engine::SyncFolder(folder.Path());
    engine::Log::Info("Progress: imported " + std::to_string(code.values->plain.size() - 1) + " plain and " +
                      std::to_string(code.values->secure.size()) + " secure values");
    return true;
}
