// What the request record keeps of a JSON body: secret members hidden wherever they sit and
// whatever they hold, everything else as sent.
#include <gtest/gtest.h>

#include "services/RecordRedaction.h"

namespace {

TEST(RecordRedactionTest, SecretMembersAreHiddenWhateverTheyHold) {
    struct Case {
        const char* body;
        const char* kept;
    } cases[] = {
        // A gift code redeems for whoever reads it; a mail's public id does not.
        {R"({"code":"lanebattle","deviceId":"d1"})", R"({"code":"***","deviceId":"d1"})"},
        {R"({"Code":"x","giftCode":"gc_welcome"})", R"({"Code":"***","giftCode":"gc_welcome"})"},
        {R"({"codes":[{"code":"spring","giftCode":"gc_spring"}]})",
         R"({"codes":[{"code":"***","giftCode":"gc_spring"}]})"},
        // A secret holding a list or an object: every value inside is hidden, the rest kept.
        {R"({"code":["lanebattle",7],"n":1})", R"({"code":["***","***"],"n":1})"},
        {R"({"password":{"old":"a","new":["b",{"c":"d"}]},"name":"Ann"})",
         R"({"password":{"old":"***","new":["***",{"c":"***"}]},"name":"Ann"})"},
        {R"({"apiKey":[],"after":"seen"})", R"({"apiKey":[],"after":"seen"})"},
        {R"([{"token":null},{"x":[1,{"secret":true}],"y":2}])",
         R"([{"token":"***"},{"x":[1,{"secret":"***"}],"y":2}])"},
    };
    for (const Case& c : cases) {
        bool truncated = true;
        EXPECT_EQ(RecordableBody(c.body, 4096, &truncated), c.kept) << c.body;
        EXPECT_FALSE(truncated) << c.body;
    }
}

TEST(RecordRedactionTest, ABodyWithoutSecretsKeepsItsOwnBytes) {
    for (const char* body : {R"({ "deviceId" : "d1", "errorCode": 3 })", "[1, 2]", "page=2&x=a%20b",
                             "plain words", "\x00\x01\xff\x80msgpack"}) {
        bool truncated = true;
        EXPECT_EQ(RecordableBody(body, 4096, &truncated), body);
        EXPECT_FALSE(truncated);
    }
}

TEST(RecordRedactionTest, NoSecretSlipsPastAMarkAMalformedDocumentOrAnotherEncoding) {
    struct Case {
        std::string body;
        std::string kept;
    } cases[] = {
        // The handlers read JSON after a byte-order mark.
        {"\xEF\xBB\xBF{\"token\":\"t-1\",\"n\":1}", R"({"token":"***","n":1})"},
        // A document the redaction cannot read is never kept, whatever broke it.
        {R"({"x":1e400,"refreshToken":"t-2"})",
         "<not kept: JSON that could not be read, 32 bytes>"},
        {R"({"x":tru,"refreshToken":"t-3"})", "<not kept: JSON that could not be read, 30 bytes>"},
        {R"({"tok\u0065n":"t-4"} trailing)", "<not kept: JSON that could not be read, 29 bytes>"},
        {"{not json", "<not kept: JSON that could not be read, 9 bytes>"},
        {std::string(70, '[') + R"({"token":"t-5"})" + std::string(70, ']'),
         "<not kept: JSON that could not be read, 155 bytes>"},
        // A form's secret parameters are judged by their decoded names, as JSON members are.
        {"code=lanebattle&deviceId=d1", "code=***&deviceId=d1"},
        {"x=1&access%5FTOKEN=t-6&y=%7E", "x=1&access%5FTOKEN=***&y=%7E"},
        // Other bytes that spell a secret's name keep only their kind and size.
        {"password: t-7\n", "<not kept: a body naming a secret, 14 bytes>"},
        {std::string("\x81\xa8"
                     "apiToken\xa3"
                     "t-8",
                     14),
         "<not kept: a body naming a secret, 14 bytes>"},
    };
    for (const Case& c : cases) {
        bool truncated = false;
        EXPECT_EQ(RecordableBody(c.body, 4096, &truncated), c.kept) << c.body;
    }
}

TEST(RecordRedactionTest, SecretQueryParametersAreHidden) {
    struct Case {
        const char* query;
        const char* kept;
    } cases[] = {
        {"token=abc123", "token=***"},
        {"page=2&ApiKey=k1&x=a%20b", "page=2&ApiKey=***&x=a%20b"},
        {"id_%74oken=z&code=gift&giftCode=gc_1", "id_%74oken=***&code=***&giftCode=gc_1"},
        {"", ""},
        {"token&flag", "token&flag"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordableParameters(c.query), c.kept) << c.query;
}

}  // namespace
