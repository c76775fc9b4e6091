#include "sim/visio/formula.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "sim/visio/names.h"

namespace cabledraw::sim::visio {

namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

struct Unit {
    std::string_view name;
    double inches;
};
constexpr Unit kUnits[] = {{"mm", 1 / kMmPerInch}, {"cm", 1 / 2.54}, {"in", 1.0}, {"pt", 1 / kPointsPerInch}};

// Recursive descent over: sum := product (('+'|'-') product)*;
// product := unary (('*'|'/') unary)*; unary := '-' unary | '+' unary | primary;
// primary := number unit? | name | '(' sum ')'.
class Parser {
public:
    Parser(std::string_view text, const CellReference& reference) : text_(text), reference_(reference) {}

    double parse() {
        const double value = sum();
        skipSpaces();
        if (pos_ != text_.size()) fail("unexpected \"" + std::string(text_.substr(pos_)) + "\"");
        return value;
    }

private:
    // Drawing programs bound the nesting of their formulas; here the bound
    // also keeps a hostile formula from running the stack out.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxFormulaNesting)
                parser_.fail("nested more than " + std::to_string(kMaxFormulaNesting) + " deep");
        }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        ~Nesting() { --parser_.depth_; }

    private:
        Parser& parser_;
    };

    [[noreturn]] void fail(const std::string& why) const {
        throw FormulaError("#NAME? the formula \"" + std::string(text_) + "\" cannot be evaluated: " + why,
                           {.formula = std::string(text_)});
    }

    void skipSpaces() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    bool accept(char c) {
        skipSpaces();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    double sum() {
        double value = product();
        for (;;) {
            if (accept('+')) value += product();
            else if (accept('-')) value -= product();
            else return value;
        }
    }

    double product() {
        double value = unary();
        for (;;) {
            if (accept('*')) {
                value *= unary();
            } else if (accept('/')) {
                const double divisor = unary();
                if (divisor == 0) fail("division by zero");
                value /= divisor;
            } else {
                return value;
            }
        }
    }

    // Every parenthesis and sign goes one level deeper through here.
    double unary() {
        const Nesting level(*this);
        if (accept('-')) return -unary();
        if (accept('+')) return unary();
        return primary();
    }

    double primary() {
        skipSpaces();
        if (pos_ == text_.size()) fail("unexpected end");
        if (accept('(')) {
            const double value = sum();
            if (!accept(')')) fail("missing \")\"");
            return value;
        }
        const char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
        if (isNameStart(c)) return reference();
        fail("unexpected \"" + std::string(text_.substr(pos_)) + "\"");
    }

    double number() {
        double value = 0;
        const char* first = text_.data() + pos_;
        const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value);
        if (error != std::errc()) fail("bad number");
        pos_ += static_cast<size_t>(end - first);
        return value * unitFactor();
    }

    // The unit after a number; none means inches.
    double unitFactor() {
        const size_t mark = pos_;
        skipSpaces();
        const size_t start = pos_;
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        const std::string_view word = text_.substr(start, pos_ - start);
        if (word.empty()) {
            pos_ = mark;
            return 1.0;
        }
        for (const Unit& unit : kUnits)
            if (sameName(word, unit.name)) return unit.inches;
        fail("unknown unit \"" + std::string(word) + "\"");
    }

    double reference() {
        const size_t start = pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
        const std::string_view name = text_.substr(start, pos_ - start);
        std::optional<double> value;
        if (reference_) value = reference_(name);
        if (!value) fail("unknown name \"" + std::string(name) + "\"");
        return *value;
    }

    std::string_view text_;
    const CellReference& reference_;
    size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

double evaluateFormula(std::string_view formula, const CellReference& reference) {
    return Parser(formula, reference).parse();
}

std::string formatMillimetres(double mm) {
    double rounded = std::round(mm * 10000) / 10000;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buffer[64];
    // to_chars: the point whatever the C locale says.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 4);
    std::string text(buffer, result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + " mm";
}

}  // namespace cabledraw::sim::visio
