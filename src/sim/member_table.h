#pragma once
// Late binding for the simulated objects of both applications: each class
// lists its members by name with their parameters, and one invoke finds the
// member (without regard to case, as COM does), binds positional and named
// arguments to the parameters and calls it. A call that does not bind
// fails with the application's own wording of the Automation errors.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/automation_error.h"
#include "automation/dispatch.h"
#include "sim/text_case.h"

namespace cabledraw::sim {

// How one application reports a call that does not bind.
struct BindingErrors {
    using Error = automation::AutomationError;
    // DISP_E_UNKNOWNNAME: `object` has no member so named.
    Error (*unknownName)(std::string_view object, std::string_view member);
    // DISP_E_MEMBERNOTFOUND: the member is not called this way (a put on a
    // read-only property, a read of a write-only one).
    Error (*memberNotFound)(std::string_view member);
    // DISP_E_BADPARAMCOUNT: more arguments than parameters, or a put without
    // its value; `count` is the number of arguments given.
    Error (*badParamCount)(std::string_view member, size_t count);
    // DISP_E_PARAMNOTFOUND: a named argument the member does not take.
    Error (*paramNotFound)(std::string_view member, std::string_view name);
    // A required argument left out; `count` is the number given.
    Error (*argumentMissing)(std::string_view member, size_t count);
    // DISP_E_TYPEMISMATCH: an argument that does not convert.
    Error (*typeMismatch)(std::string_view member);
};

// The arguments of one call, one slot per parameter; a parameter not
// given is empty.
struct Call {
    std::string_view member;
    std::vector<automation::Variant> args;
    size_t count = 0;  // the arguments given, positional and named
    const BindingErrors* errors = nullptr;

    // Whether parameter `i` was given.
    bool given(size_t i) const;
    // Parameter `i` as a whole number (any numeric type, reals rounded);
    // fails when absent or not a number.
    int integer(size_t i) const;
    int integerOr(size_t i, int fallback) const { return given(i) ? integer(i) : fallback; }
    // Parameter `i` as a real number; fails when absent or not a number.
    double number(size_t i) const;
    bool flagOr(size_t i, bool fallback) const;
};

template <class T>
class MemberTable {
public:
    using Getter = automation::Variant (T::*)(const Call&);
    using Putter = void (T::*)(const Call&, const automation::Variant&);
    struct Member {
        std::string_view name;
        std::vector<std::string_view> parameters;
        Getter get = nullptr;  // also the method; null: write-only
        Putter put = nullptr;  // null: read-only
        size_t required = 0;   // the leading parameters a call must give
    };

    // `object` names the class in the errors.
    MemberTable(std::string_view object, const BindingErrors& errors, std::initializer_list<Member> members)
        : object_(object), errors_(errors) {
        for (const Member& member : members) byName_.emplace(foldCase(member.name), member);
    }

    // A property put passes its value last, after any index arguments.
    automation::Variant invoke(T& object, std::string_view name, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) const {
        auto it = byName_.find(foldCase(name));
        if (it == byName_.end()) throw errors_.unknownName(object_, name);
        const Member& member = it->second;
        if (kind == automation::InvokeKind::PropertyPut) {
            if (!member.put) throw errors_.memberNotFound(member.name);
            if (args.empty()) throw errors_.badParamCount(member.name, 0);
            const Call call = bind(member, args.first(args.size() - 1), named);
            (object.*member.put)(call, args.back());
            return {};
        }
        if (!member.get) throw errors_.memberNotFound(member.name);
        return (object.*member.get)(bind(member, args, named));
    }

private:
    Call bind(const Member& member, std::span<const automation::Variant> args,
              std::span<const automation::NamedArgument> named) const {
        if (args.size() > member.parameters.size()) throw errors_.badParamCount(member.name, args.size());
        Call call{member.name, std::vector<automation::Variant>(member.parameters.size()), args.size() + named.size(),
                  &errors_};
        for (size_t i = 0; i < args.size(); ++i) call.args[i] = args[i];
        for (const auto& argument : named) {
            size_t i = 0;
            while (i < member.parameters.size() && !equalsIgnoringCase(member.parameters[i], argument.name)) ++i;
            if (i == member.parameters.size()) throw errors_.paramNotFound(member.name, argument.name);
            call.args[i] = argument.value;
        }
        for (size_t i = 0; i < member.required; ++i)
            if (!call.given(i)) throw errors_.argumentMissing(member.name, call.count);
        return call;
    }

    std::string_view object_;
    const BindingErrors& errors_;
    std::unordered_map<std::string, Member> byName_;
};

// An object whose every member is in its table: T lists them in a public
// `static MemberTable<T> members()`, built once, and has no invoke of its
// own. An object whose target can be gone (a closed document, a deleted
// shape) also gives a public `void refuseIfGone()`, which fails each call
// before the member is looked up.
template <class T>
class TableDispatch : public automation::Dispatch {
public:
    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) final {
        static const MemberTable<T> table = T::members();
        T& object = static_cast<T&>(*this);
        object.refuseIfGone();
        return table.invoke(object, member, kind, args, named);
    }

protected:
    void refuseIfGone() {}
};

}  // namespace cabledraw::sim
