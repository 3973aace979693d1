/*
 * Checks how a photo's text is split into its address and header fields, and how inline data is
 * found and decoded.
 */
#include "net_image/photo_item.h"

#include "support/testing.h"

namespace qoru {
namespace {

// The split is at the first comma directly followed by a brace, so "x,{" inside a value does no
// harm, and a space between the two keeps the whole text as the address.
TEST(PhotoItem, SplitsTheAddressFromItsHeaderFields) {
    const struct {
        QString text;
        PhotoItem expected;
    } cases[] = {
        {"", {""}},
        {" a,b.jpg", {" a,b.jpg"}},
        {R"(a.jpg, {"k":"v"})", {R"(a.jpg, {"k":"v"})"}},
        {"a.jpg,{} ", {"a.jpg", HeaderFields()}},
        {R"(a,b,{"z":"x,{","n":1,"t":true,"o":null})",
         {"a,b", HeaderFields{{"z", "x,{"}, {"n", "1"}, {"t", "true"}, {"o", "null"}}}},
        {R"(a,{"k":"1","k":"2"})", {"a", HeaderFields{{"k", "2"}}}},
    };
    for (const auto& c : cases) EXPECT_TRUE(PhotoItem::parse(c.text) == c.expected) << c.text;
    for (const char* text : {"a,{", "a,{}x", "a,{b,{}"}) EXPECT_THROW(PhotoItem::parse(text), FormatError) << text;
}

TEST(PhotoItem, InlineDataFollowsTheFirstMarker) {
    EXPECT_FALSE(PhotoItem{"https://a.test/base64,"}.isInline());
    EXPECT_EQ(PhotoItem{"anything;base64,YWI="}.inlineBytes(), "ab");
    // The rest after the first marker contains the second one, which is not valid base64.
    EXPECT_THROW(PhotoItem{"data:;base64,YWI=;base64,YWI="}.inlineBytes(), FormatError);
}

}  // namespace
}  // namespace qoru
