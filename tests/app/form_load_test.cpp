#include "app/form_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "app/settings_record.h"
#include "app/settings_text.h"
#include "support/fake_platform.h"

namespace cabledraw::app {
namespace {

namespace fs = std::filesystem;

class FormLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("cabledraw-form-load-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void writeDefault(const std::string& bytes) {
        std::ofstream(folder_ / "default.nnn", std::ios::binary) << bytes;
    }
    // A saved file's 29 lines, line `number` replaced by `text` where given.
    void writeSavedWith(std::vector<std::pair<int, std::string>> changes, int lineCount = 29) {
        std::vector<std::string> lines{"\""};
        const FormModel initial;
        for (const auto& setting : settingsRecord()) lines.push_back(settingText(initial, setting));
        lines.push_back("");
        lines.push_back("\"");
        lines.resize(static_cast<std::size_t>(lineCount));
        for (auto& [number, text] : changes) lines.at(static_cast<std::size_t>(number - 1)) = text;
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        writeDefault(*platform::Windows1251().fromUtf8(text));
    }
    Form1 load() {
        Form1 form;
        cabledraw::testing::FakePlatform platform;
        platform.folder = folder_.string();
        Form_Load(form, platform);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(platform.failures.empty());
        return form;
    }

    fs::path folder_;
};

std::vector<std::string> values(const FormModel& form) {
    std::vector<std::string> out;
    for (const auto& setting : settingsRecord()) out.push_back(settingText(form, setting));
    return out;
}

TEST_F(FormLoadTest, WithoutAFileKeepsInitialValuesAndDisablesCombo4) {
    const Form1 form = load();
    EXPECT_EQ(values(form.controls), values(FormModel()));
    EXPECT_FALSE(form.controls.enabled("Combo4"));
}

TEST_F(FormLoadTest, ASavedFileRestoresEveryValueInCyrillic) {
    FormModel saved;
    saved.setText("Text2", "Кабели Истина");
    saved.setText("Text5", "шаблон.vst");
    saved.setText("Text7", "Ложь");
    saved.setText("Text11", "5");
    saved.setText("Combo5", "Ё");
    saved.setSelected("Option1(1)", true);
    writeDefault(encodeSettingsText(settingsText(saved), platform::Windows1251()));
    const Form1 form = load();
    EXPECT_EQ(values(form.controls), values(saved));
}

TEST_F(FormLoadTest, Check1DecidesCombo4InEveryCase) {
    struct Case {
        const char* name;
        const char* line10;
        int check1;
        bool combo4Enabled;
    };
    const Case cases[] = {
        {"not_a_number_keeps_initial_tick", "x", 1, false},
        {"zero_unticks", "0", 0, true},
        {"two_greys", "2", 2, true},
        {"one_ticks", "1", 1, false},
    };
    for (const auto& c : cases) {
        writeSavedWith({{10, c.line10}, {2, "3"}, {27, "C"}});
        const Form1 form = load();
        EXPECT_EQ(form.controls.check("Check1"), c.check1) << c.name;
        EXPECT_EQ(form.controls.enabled("Combo4"), c.combo4Enabled) << c.name;
        EXPECT_EQ(form.controls.text("Combo1"), "3") << c.name << ": the other values are applied";
        EXPECT_EQ(form.controls.text("Combo5"), "C") << c.name;
    }
}

TEST_F(FormLoadTest, TenLinesSetTheFirstNineValuesAndClearTheRest) {
    writeSavedWith({{2, "1"}, {10, "0"}}, 10);
    const Form1 form = load();
    EXPECT_EQ(form.controls.text("Combo1"), "1");
    EXPECT_EQ(form.controls.text("Combo4"), "19");
    EXPECT_EQ(form.controls.check("Check1"), 0);
    EXPECT_EQ(form.controls.text("Text1"), "");
    EXPECT_EQ(form.controls.text("Text11"), "");
    EXPECT_EQ(form.controls.check("Check2"), 0);
    EXPECT_FALSE(form.controls.selected("Option1(0)"));
    EXPECT_TRUE(form.controls.enabled("Combo4"));
}

TEST_F(FormLoadTest, FilesThatClearEveryValue) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"lf_only_is_one_line", "\"\n2\n4\n2\n7\n8\n-2\n-1\n19\n1\n199,68\n"},
    };
    for (const auto& c : cases) {
        writeDefault(c.bytes);
        const Form1 form = load();
        for (const auto& setting : settingsRecord()) {
            if (setting.kind == SettingKind::Text) {
                EXPECT_EQ(form.controls.text(setting.control), "") << c.name;
            } else if (setting.kind == SettingKind::Check) {
                EXPECT_EQ(form.controls.check(setting.control), 0) << c.name;
            } else {
                EXPECT_FALSE(form.controls.selected(setting.control)) << c.name;
            }
        }
        EXPECT_TRUE(form.controls.enabled("Combo4")) << c.name;
    }
}

TEST_F(FormLoadTest, ThirtyOneLinesChangeNothing) {
    writeSavedWith({{2, "3"}, {10, "0"}, {30, ""}, {31, ""}}, 31);
    const Form1 form = load();
    EXPECT_EQ(values(form.controls), values(FormModel()));
    EXPECT_FALSE(form.controls.enabled("Combo4"));
}

TEST_F(FormLoadTest, AFolderNamedLikeTheFileIsSkipped) {
    fs::create_directory(folder_ / "default.nnn");
    const Form1 form = load();
    EXPECT_EQ(values(form.controls), values(FormModel()));
}

}  // namespace
}  // namespace cabledraw::app
