// Redaction walks the JSON with the library's event parser: no document is built, so a body of
// many megabytes costs one pass and no memory beyond what the record keeps.
#include "services/RecordRedaction.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/JsonBounds.h"

namespace {

using nlohmann::json;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Writes the events back as compact JSON with secret members' values hidden, and stops once
// `limit` bytes are written.
class RedactingWriter : public nlohmann::json_sax<json> {
public:
    explicit RedactingWriter(size_t limit) : limit_(limit) {}

    bool null() override { return Scalar("null"); }
    bool boolean(bool value) override { return Scalar(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Scalar(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return Scalar(text); }
    bool string(string_t& value) override {
        return Scalar(json(value).dump(-1, ' ', false, json::error_handler_t::replace));
    }
    bool binary(binary_t&) override { return Scalar("null"); }
    bool start_object(std::size_t) override { return Open('{'); }
    bool key(string_t& name) override {
        Comma();
        Write(json(name).dump(-1, ' ', false, json::error_handler_t::replace) + ":");
        hideNext_ = NamesSecret(name);
        first_.back() = true;  // the value that follows needs no comma
        return Room();
    }
    bool end_object() override { return Close('}'); }
    bool start_array(std::size_t) override { return Open('['); }
    bool end_array() override { return Close(']'); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        unreadable_ = true;
        return false;
    }

    const std::string& Output() const { return out_; }
    bool Redacted() const { return redacted_; }
    // The document broke off (bad syntax, trailing bytes, a number out of range, nesting past
    // the bound) before the writer ran out of room: what follows was never judged.
    bool Unreadable() const { return unreadable_; }

private:
    bool Scalar(const std::string& text) {
        Comma();
        if (hideNext_ || hiddenFrom_) {
            Write("\"***\"");
            redacted_ = true;
        } else {
            Write(text);
        }
        hideNext_ = false;
        return Room();
    }
    bool Open(char bracket) {
        Comma();
        Write(std::string(1, bracket));
        first_.push_back(true);
        // A secret member holding an object or array: every scalar inside it is hidden, its
        // shape and member names kept.
        if (hideNext_ && !hiddenFrom_) hiddenFrom_ = first_.size();
        hideNext_ = false;
        if (first_.size() > kMaxJsonDepth) unreadable_ = true;
        return !unreadable_ && Room();
    }
    bool Close(char bracket) {
        if (hiddenFrom_ && first_.size() == hiddenFrom_) hiddenFrom_ = 0;
        if (!first_.empty()) first_.pop_back();
        Write(std::string(1, bracket));
        return Room();
    }
    void Comma() {
        if (first_.empty()) return;
        if (!first_.back()) Write(",");
        first_.back() = false;
    }
    void Write(const std::string& text) { out_ += text; }
    bool Room() const { return out_.size() < limit_; }

    size_t limit_;
    std::string out_;
    std::vector<bool> first_;
    bool hideNext_ = false;
    // The depth (size of `first_`) of the secret container being written, 0 outside one.
    size_t hiddenFrom_ = 0;
    bool redacted_ = false;
    bool unreadable_ = false;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The handlers read a JSON body after a byte-order mark, so the redaction does too.
std::string_view WithoutByteOrderMark(std::string_view body) {
    if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        body.remove_prefix(kByteOrderMark.size());
    return body;
}

bool LooksLikeJson(std::string_view body) {
    for (char c : WithoutByteOrderMark(body)) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return c == '{' || c == '[';
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A form or query name as the server reads it: "+" is a space, "%xx" a byte.
std::string FormDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whether the body has the shape of "name=value&name=value" with nothing but the characters
// that form encoding leaves in the clear.
bool LooksLikeForm(std::string_view body) {
    if (body.find('=') == std::string_view::npos) return false;
    for (unsigned char c : body) {
        if (std::isalnum(c)) continue;
        if (std::string_view("-._~%+=&*!'()").find(static_cast<char>(c)) == std::string_view::npos)
            return false;
    }
    return true;
}

// Whether bytes that are neither JSON nor a form could carry a secret: they spell one of the
// words a secret's name holds. A bare "code" is left out: as a mere word it names error codes
// and currency codes far more often than a gift code.
bool MentionsSecret(std::string_view body) {
    std::string lower = Lower(body);
    for (const char* word : {"token", "key", "secret", "password", "authorization", "cookie"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::string Placeholder(std::string_view kind, size_t size) {
    return "<not kept: " + std::string(kind) + ", " + std::to_string(size) + " bytes>";
}

}  // namespace

bool NamesSecret(std::string_view name) {
    std::string lower = Lower(name);
    if (lower == "code") return true;
    for (const char* word : {"token", "key", "secret", "password", "authorization", "cookie"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::string Sha256Prefix(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1 ||
        length < 4)
        return "????????";
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

std::string FingerprintCredential(std::string_view value) {
    size_t space = value.find(' ');
    if (space == std::string_view::npos) return Sha256Prefix(value);
    return std::string(value.substr(0, space)) + " " + Sha256Prefix(value.substr(space + 1));
}

std::string RecordableParameters(std::string_view text) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view pair = text.substr(start, end - start);
        size_t equals = pair.find('=');
        std::string_view name = pair.substr(0, equals);
        if (start > 0) out += '&';
        if (equals != std::string_view::npos && NamesSecret(FormDecode(name)))
            out += std::string(name) + "=***";
        else
            out += pair;
        start = end + 1;
    }
    return out;
}

std::string RecordableBody(std::string_view body, size_t limit, bool* truncated) {
    std::string kept;
    if (LooksLikeJson(body)) {
        std::string_view document = WithoutByteOrderMark(body);
        RedactingWriter writer(limit);
        bool complete = json::sax_parse(document.begin(), document.end(), &writer);
        if (writer.Unreadable()) {
            if (truncated) *truncated = true;
            return Placeholder("JSON that could not be read", body.size());
        }
        // Only a document that carried a secret is rewritten; any other keeps its own bytes.
        // The writer's output never runs ahead of the input, so the kept prefix of the input
        // lies within what was checked.
        if (writer.Redacted()) {
            kept = writer.Output().substr(0, limit);
            if (truncated) *truncated = !complete || kept.size() < writer.Output().size();
            return kept;
        }
    } else if (LooksLikeForm(body)) {
        kept = RecordableParameters(body);
        if (kept != body) {
            if (truncated) *truncated = kept.size() > limit;
            return kept.substr(0, limit);
        }
    } else if (MentionsSecret(body)) {
        if (truncated) *truncated = true;
        return Placeholder("a body naming a secret", body.size());
    }
    if (truncated) *truncated = body.size() > limit;
    return std::string(body.substr(0, limit));
}
