/*
 * Feeds generated and malformed text to parseStateText and checks how deep it reads and how
 * OfficeStateError words a refusal. Each call passes a file name with the text, since both kinds
 * of message must begin with it. In the refusal cases ADD_FAILURE sits right after the call, so it
 * is reached only when nothing was thrown.
 */
#include "sim/json/state_text.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/office.h"

namespace cabledraw::sim::json {
namespace {

// `levels` lists or objects inside one another under the key "junk" of the
// document, which is a level of its own.
std::string nested(int levels, bool objects) {
    std::string text = R"({"workbook": null, "junk": )";
    // Counts from 1 because the document's braces are the first level: with 3 levels two brackets
    // open, giving {"workbook": null, "junk": [[1]]}.
    for (int i = 1; i < levels; ++i) text += objects ? R"({"a": )" : "[";
    text += "1";
    for (int i = 1; i < levels; ++i) text += objects ? "}" : "]";
    return text + "}";
}

TEST(StateText, NestingUpTo256LevelsIsReadAndDeeperIsRefusedNamingTheKey) {
    struct Case {
        int levels;
        bool objects;
        bool accepted;
    };
    for (const Case& c : {Case{256, false, true}, Case{256, true, true}, Case{257, false, false},
                          Case{257, true, false}, Case{100000, false, false}}) {
        const std::string text = nested(c.levels, c.objects);
        if (c.accepted) {
            EXPECT_NO_THROW((void)parseStateText(text, "excel.json")) << c.levels;
            continue;
        }
        try {
            (void)parseStateText(text, "excel.json");
            ADD_FAILURE() << c.levels << " levels were read";
        } catch (const OfficeStateError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "excel.json nests lists and objects more than 256 deep under the key \"junk\"");
        }
    }
}

TEST(StateText, InvalidJsonIsRefusedNamingTheFile) {
    for (const char* text : {"", "{ not json", "[1, 2", "{\"a\": 1} trailing"}) {
        try {
            (void)parseStateText(text, "visio.json");
            ADD_FAILURE() << "read: " << text;
        } catch (const OfficeStateError& e) {
            // rfind from position 0 can match only at the start, so the parser's own wording after
            // the prefix stays open.
            EXPECT_EQ(std::string(e.what()).rfind("visio.json is not valid JSON: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace cabledraw::sim::json
