/*
 * Compares exact strings at three levels: one percent-encoded value, a body joined from ordered
 * pairs, and the request built from base, path and fields. Nothing goes over a network here.
 */
#include "services/FormEncoding.h"
#include "services/FormPost.h"

#include <gtest/gtest.h>

namespace {

TEST(FormEncodingTest, KeepsOnlyLettersDigitsAndFourSignsAndEncodesEveryOtherByte)
{
    // The length 3 keeps the zero byte in the text, which a plain literal would end at. The lone
    // \xff is not valid UTF-8 and still comes out as %FF, so encoding goes by bytes.
    const struct {
        std::string text, encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._*", "AZaz09-._*"},
        {"a b", "a+b"},
        {"&=+", "%26%3D%2B"},
        {"\n\r\t", "%0A%0D%09"},
        {"~!'()%/?#", "%7E%21%27%28%29%25%2F%3F%23"},
        {"中", "%E4%B8%AD"},
        {"😀", "%F0%9F%98%80"},
        {std::string("a\0b", 3), "a%00b"},
        {"\xff", "%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(formUrlEncode(c.text), c.encoded) << c.text;
}

TEST(FormEncodingTest, BodyKeepsTheFieldOrderAndEncodesOnlyTheValues)
{
    // The & and = inside the comment become %26 and %3D, so typed text cannot add a second userid
    // field.
    EXPECT_EQ(formBody({{"packge", "com.x"}, {"comment", "a&userid=9"}, {"userid", ""}}),
              "packge=com.x&comment=a%26userid%3D9&userid=");
    EXPECT_EQ(formBody({{"userid", "1"}, {"packge", "p"}}), "userid=1&packge=p");
    EXPECT_EQ(formBody({}), "");
}

TEST(FormEncodingTest, RequestIsABoundedPostToBasePlusPathWithoutHeadersOfItsOwn)
{
    const lark::HttpRequest request =
        FormPost::request("https://service.example", "/app/delAccount.php", {{"packge", "p q"}, {"userid", "7"}});
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://service.example/app/delAccount.php");
    EXPECT_EQ(request.body, "packge=p+q&userid=7");
    EXPECT_TRUE(request.headers.empty());
    EXPECT_GT(request.connectTimeoutSeconds, 0);
    EXPECT_GE(request.totalTimeoutSeconds, request.connectTimeoutSeconds);
    EXPECT_EQ(request.maxKeptBodyBytes, 0u) << "no screen reads the answer";
}

}  // namespace
