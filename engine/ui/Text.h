// A text on screen: plain text, or a localization term with named parameters; rich-text colour
// tags stay in the string and are read when it is drawn.
#pragma once

#include <string>

#include "engine/localization/Localization.h"
#include "engine/ui/Graphic.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    std::string text;
    // When set, the shown text is the term's translation with the parameters applied.
    std::string term;
    LocalizationParameters parameters;
    // Whether the text takes named parameters from the game's localized-text helpers; texts
    // without it keep whatever parameters they were built with.
    bool useParameters = false;
    // Height of a line in canvas units.
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    // Reads "<color=...>" and the other tags; when false the markup is shown as written.
    bool richText = true;
    // Breaks lines at spaces to fit the width; when false long lines run past the edges.
    bool wrap = true;
    // A dark rim around the letters, so a text stays readable over a busy picture (a number
    // over the sky and clouds): its width in the text's units (0: none) and its colour.
    float outlineWidth = 0;
    Color outlineColor{0.1f, 0.08f, 0.12f, 1};

    void SetText(std::string value) { text = std::move(value); }
    void SetTerm(std::string value) { term = std::move(value); }
    // Sets (or adds) one named parameter of the term.
    void SetParameter(const std::string& name, const std::string& value);
    const std::string* Parameter(const std::string& name) const;
    // What the text shows now, markup included.
    std::string Rendered() const;
    // What the text shows now without its markup.
    std::string PlainText() const;
};
