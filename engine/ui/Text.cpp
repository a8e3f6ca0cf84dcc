/*
 * Produces the string a text shows, either the literal text or a term's translation with its named
 * parameters filled in, and removes the markup on request.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

void Text::SetParameter(const std::string& name, const std::string& value) {
    for (auto& [n, v] : parameters)
        if (n == name) {
            v = value;
            return;
        }
    parameters.emplace_back(name, value);
}

const std::string* Text::Parameter(const std::string& name) const {
    for (auto& [n, v] : parameters)
        if (n == name) return &v;
    return nullptr;
}

std::string Text::Rendered() const {
    // Parameters apply to terms only; a literal text is returned untouched.
    if (term.empty()) return text;
    return Localization::ApplyParameters(Localization::Translate(term), parameters);
}

std::string Text::PlainText() const {
    return richText ? RichText::Strip(Rendered()) : Rendered();
}
