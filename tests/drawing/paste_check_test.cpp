// A paste the drawing application did not turn into a linked block ends
// the layout at that step instead of placing the shape as one.

#include <gtest/gtest.h>

#include <vector>

#include "automation/application_source.h"
#include "automation/decorated_dispatch.h"
#include "drawing/draw_command.h"
#include "support/fake_platform.h"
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

// The simulated office, its Visio's pasted shapes retyped.
class RetypingOffice final : public automation::ApplicationSource {
public:
    RetypingOffice(const nlohmann::json& excel, const nlohmann::json& visio, int type)
        : office_(excel, visio), type_(type) {}

    DispatchPtr getActiveObject(std::string_view progId) override {
        DispatchPtr application = office_.getActiveObject(progId);
        return progId == "Visio.Application" ? std::make_shared<Retyped>(application, false, type_) : application;
    }

private:
    cabledraw::testing::SimulatedOffice office_;
    int type_;
};

TEST(PasteCheck, APastedShapeThatIsNotALinkedBlockEndsTheLayout) {
    Journal journal;
    journal.rows = 4;
    RetypingOffice office(journal.excel(), visio(0), 3);
    FakePlatform drawing(office);
    app::Form1 form = layoutForm("Option1(0)");

    Command2_Click(form, drawing);

    ASSERT_EQ(drawing.shownFailures().size(), 1u) << ::testing::PrintToString(drawing.shownFailures());
    EXPECT_NE(drawing.shownFailures().front().find(
                  "the pasted cells are not a linked block: the pasted shape is of type 3, not 4"),
              std::string::npos)
        << drawing.shownFailures().front();
    EXPECT_TRUE(drawing.messages.empty()) << ::testing::PrintToString(drawing.messages);
}

}  // namespace
}  // namespace cabledraw::drawing::testing
