/*
 * Passes text to the installed setter and getter, each checked on its own, with a string in State
 * standing in for whichever is empty; text given to a setter is not kept there.
 */
#include "core/utilities/Clipboard.h"

namespace {
struct State {
    Clipboard::Setter setter;
    Clipboard::Getter getter;
    std::string memory;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Clipboard::Install(Setter setter, Getter getter) {
    S().setter = std::move(setter);
    S().getter = std::move(getter);
}

void Clipboard::SetText(const std::string& text) {
    if (S().setter) {
        S().setter(text);
        return;
    }
    S().memory = text;
}

std::string Clipboard::GetText() {
    if (S().getter) return S().getter();
    return S().memory;
}
