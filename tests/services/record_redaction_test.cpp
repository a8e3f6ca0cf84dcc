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
    for (const char* body : {R"({ "deviceId" : "d1", "errorCode": 3 })", "{not json", "[1, 2]",
                             R"(code=lanebattle)"}) {
        bool truncated = true;
        EXPECT_EQ(RecordableBody(body, 4096, &truncated), body);
        EXPECT_FALSE(truncated);
    }
}

}  // namespace
