// A listener hears of changes for as long as its subscription lives, also
// when subscriptions end while the model is telling of a change.

#include "app/form_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cabledraw::app {
namespace {

class FormModelSubscription : public ::testing::Test {
protected:
    FormModel::Listener record(const std::string& who) {
        return [this, who](std::string_view control) { heard.push_back(who + ":" + std::string(control)); };
    }

    FormModel model;
    std::vector<std::string> heard;
};

TEST_F(FormModelSubscription, EndsWithItsTokenAndTravelsWithAMove) {
    std::optional<FormModel::Subscription> first = model.subscribe(record("a"));
    FormModel::Subscription second = model.subscribe(record("b"));
    model.setText("Text1", "1");
    first.reset();
    model.setText("Text1", "2");
    FormModel::Subscription moved = std::move(second);
    model.setText("Text1", "3");
    moved = model.subscribe(record("c"));
    model.setText("Text1", "4");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Text1", "b:Text1", "b:Text1", "b:Text1", "c:Text1"}));
}

TEST_F(FormModelSubscription, ACopyOfTheModelHasNoListeners) {
    const auto subscription = model.subscribe(record("a"));
    FormModel copy = model;
    copy.setText("Text1", "1");
    EXPECT_TRUE(heard.empty());
    model.setText("Text1", "1");
    EXPECT_EQ(heard, std::vector<std::string>{"a:Text1"});
}

// A window closed by what it shows ends its subscription from inside its
// listener, after a change of its own has been told to everyone; the
// listener after it must not hear of the change any more.
TEST_F(FormModelSubscription, EndedWhileTheModelTellsOfAChange) {
    std::optional<FormModel::Subscription> self;
    std::optional<FormModel::Subscription> later;
    self = model.subscribe([&](std::string_view control) {
        heard.push_back("self:" + std::string(control));
        if (control != "Text1") return;
        model.setText("Text2", "x");
        self.reset();
        later.reset();
    });
    later = model.subscribe(record("later"));
    const auto last = model.subscribe(record("last"));
    model.setText("Text1", "1");
    model.setText("Text1", "2");
    EXPECT_EQ(heard, (std::vector<std::string>{"self:Text1", "self:Text2", "later:Text2", "last:Text2", "last:Text1",
                                               "last:Text1"}));
}

}  // namespace
}  // namespace cabledraw::app
