#include "sim/json/office_folder.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "sim/json/excel_json.h"
#include "sim/json/sim_visio_json.h"
#include "sim/json/state_text.h"
#include "sim/visio/sim_visio.h"

namespace cabledraw::sim::json {

namespace {

// A state holds a whole workbook's cells as text; a file larger than any
// the program writes is refused before it is read.
constexpr std::uintmax_t kMaxStateBytes = std::uintmax_t{512} << 20;

nlohmann::json readState(const std::filesystem::path& file) {
    std::string text;
    try {
        text = platform::readFile(file, kMaxStateBytes);
    } catch (const platform::FileReadError& e) {
        if (e.kind() == errors::Kind::TooLarge) throw OfficeStateError(e);
        throw OfficeStateError(e.kind(), "cannot read " + platform::utf8FromPath(file));
    }
    return parseStateText(text, platform::utf8FromPath(file));
}

// The text of a state, built with the state itself gone before the text is
// written: a large state is in memory once as objects and once as text,
// never twice as either.
std::string stateText(nlohmann::json state) {
    std::string text = state.dump(2);
    state = nullptr;
    text += '\n';
    return text;
}

// The drawing application not loaded from visio.json takes JSON templates
// as the loaded one does.
class JsonStore : public OfficeStore {
public:
    std::unique_ptr<SimVisio> startVisio(std::shared_ptr<Clipboard> clipboard) const override {
        return emptyVisio(std::move(clipboard));
    }
};

class NoFolderStore final : public JsonStore {
public:
    void save(const SimExcel*, const SimVisio*) const override {}
};

class FolderStore final : public JsonStore {
public:
    explicit FolderStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

    void save(const SimExcel* excel, const SimVisio* visio) const override {
        // Both files are on disk before either is replaced: one outcome for
        // the office, not a new spreadsheet beside an old drawing.
        platform::FileCommit commit;
        try {
            if (excel) {
                std::string text = excelToText(*excel);
                text += '\n';
                commit.stage(dir_ / "excel.json", text);
            }
            if (visio) commit.stage(dir_ / "visio.json", stateText(visioToJson(*visio)));
        } catch (const nlohmann::json::type_error& e) {
            // A text that is not UTF-8 has no place in a JSON file.
            throw OfficeStateError(errors::Kind::BadFile, e.what());
        }
        commit.commit();
    }

private:
    std::filesystem::path dir_;
};

}  // namespace

std::unique_ptr<Office> openOfficeFolder(const std::filesystem::path& dir, bool withExcelState) {
    if (!std::filesystem::is_directory(dir))
        throw OfficeStateError(errors::Kind::NotAFile, platform::utf8FromPath(dir) + " is not a folder");
    const auto excelFile = dir / "excel.json";
    const auto visioFile = dir / "visio.json";
    auto clipboard = std::make_shared<Clipboard>();
    std::unique_ptr<SimExcel> excel;
    if (withExcelState && std::filesystem::exists(excelFile)) excel = excelFromJson(readState(excelFile), clipboard);
    std::unique_ptr<SimVisio> visio;
    if (std::filesystem::exists(visioFile)) visio = visioFromJson(readState(visioFile), clipboard);
    return Office::loaded(std::move(clipboard), std::move(excel), std::move(visio),
                          std::make_unique<FolderStore>(dir));
}

std::unique_ptr<Office> officeWithoutFolder() {
    return Office::loaded(std::make_shared<Clipboard>(), nullptr, nullptr, std::make_unique<NoFolderStore>());
}

}  // namespace cabledraw::sim::json
