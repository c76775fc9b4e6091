// A paste the drawing application did not turn into a linked block ends
// the layout at that step instead of placing the shape as one.

#include <gtest/gtest.h>

#include <vector>

#include "automation/decorated_dispatch.h"
#include "drawing/draw_command.h"
#include "drawing/drawing_platform.h"
#include "drawing/fixtures.h"

namespace cabledraw::drawing::testing {
namespace {

using automation::DispatchPtr;
using automation::Variant;

// Passes every call on, but the shapes reached through a Selection answer
// Type with `type`, as a paste that made a picture (3) would.
class Retyped final : public automation::DecoratedDispatch {
public:
    Retyped(DispatchPtr inner, bool selected, int type)
        : DecoratedDispatch(std::move(inner)), selected_(selected), type_(type) {}

    Variant invoke(std::string_view member, automation::InvokeKind kind, std::span<const Variant> args,
                   std::span<const automation::NamedArgument> named) override {
        if (selected_ && member == "Type") return static_cast<std::int16_t>(type_);
        return DecoratedDispatch::invoke(member, kind, args, named);
    }

protected:
    void beforeCall(std::string_view member, automation::InvokeKind, std::span<const Variant>,
                    std::span<const automation::NamedArgument>) override {
        lastMember_ = member;
    }
    DispatchPtr decorate(DispatchPtr object) const override {
        return std::make_shared<Retyped>(std::move(object), selected_ || lastMember_ == "Selection", type_);
    }

private:
    bool selected_;
    int type_;
    std::string lastMember_;
};

class RetypingPlatform final : public platform::Platform {
public:
    RetypingPlatform(DrawingPlatform& inner, int type) : inner_(inner), type_(type) {}

    DispatchPtr attach(std::string_view progId) override {
        DispatchPtr application = inner_.attach(progId);
        return progId == "Visio.Application" ? std::make_shared<Retyped>(application, false, type_) : application;
    }
    void showMessage(std::string_view text) override { inner_.showMessage(text); }
    void reportFailure(std::string_view text, platform::FailureDisplay display) override {
        inner_.reportFailure(text, display);
    }
    void closeWindow() override {}
    dialogs::DialogLibrary& dialogLibrary() override { return inner_.dialogLibrary(); }
    std::string programFolder() const override { return inner_.programFolder(); }
    const platform::NumberLocale& numberLocale() const override { return inner_.numberLocale(); }
    const platform::AnsiCodePage& ansiCodePage() const override { return inner_.ansiCodePage(); }

private:
    DrawingPlatform& inner_;
    int type_;
};

TEST(PasteCheck, APastedShapeThatIsNotALinkedBlockEndsTheLayout) {
    Journal journal;
    journal.rows = 4;
    DrawingPlatform drawing(journal.excel(), visio(0));
    RetypingPlatform platform(drawing, 3);
    app::Form1 form = layoutForm("Option1(0)");

    Command2_Click(form, platform);

    ASSERT_EQ(drawing.shownFailures().size(), 1u) << ::testing::PrintToString(drawing.shownFailures());
    EXPECT_NE(drawing.shownFailures().front().find(
                  "the pasted cells are not a linked block: the pasted shape is of type 3, not 4"),
              std::string::npos)
        << drawing.shownFailures().front();
    EXPECT_TRUE(drawing.messages.empty()) << ::testing::PrintToString(drawing.messages);
}

}  // namespace
}  // namespace cabledraw::drawing::testing
