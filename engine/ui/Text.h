// A text on screen: plain text, or a localization term with named parameters.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/localization/Localization.h"

class Text : public Behaviour {
public:
    std::string text;
    // When set, the shown text is the term's translation with the parameters applied.
    std::string term;
    LocalizationParameters parameters;
    // Whether the text takes named parameters from the game's localized-text helpers; texts
    // without it keep whatever parameters they were built with.
    bool useParameters = false;

    void SetText(std::string value) { text = std::move(value); }
    void SetTerm(std::string value) { term = std::move(value); }
    // Sets (or adds) one named parameter of the term.
    void SetParameter(const std::string& name, const std::string& value);
    const std::string* Parameter(const std::string& name) const;
    // What the text shows now.
    std::string Rendered() const;
};
