// The memory that a parse really holds, counted by the allocator itself. This program replaces the global
// operator new for that, so it is apart from the other tests of the utilities.

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/low_parse_ceiling.h"
#include "support/testing.h"
#include "utils/json.h"

namespace {

// Each block carries its size in front, as sized deletes are not the only ones.
constexpr std::size_t kHeaderBytes = alignof(std::max_align_t);

std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void* take(std::size_t size) noexcept {
    void* const block = std::malloc(size + kHeaderBytes);  // NOLINT(cppcoreguidelines-no-malloc)
    if (!block) return nullptr;
    *static_cast<std::size_t*>(block) = size;
    const std::int64_t now = liveBytes += std::int64_t(size);
    std::int64_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeaderBytes;
}

void give(void* pointer) noexcept {
    if (!pointer) return;
    char* const block = static_cast<char*>(pointer) - kHeaderBytes;
    liveBytes -= std::int64_t(*reinterpret_cast<std::size_t*>(block));  // NOLINT(*-reinterpret-cast)
    std::free(block);                                                   // NOLINT(cppcoreguidelines-no-malloc)
}

}  // namespace

// NOLINTBEGIN(misc-new-delete-overloads, cert-dcl54-cpp)
void* operator new(std::size_t size) {
    if (void* const pointer = take(size)) return pointer;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return take(size);
}
void operator delete(void* pointer) noexcept {
    give(pointer);
}
void operator delete[](void* pointer) noexcept {
    give(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    give(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    give(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    give(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    give(pointer);
}
// NOLINTEND(misc-new-delete-overloads, cert-dcl54-cpp)

namespace qoru {
namespace {

/// What a parse of `text` held at its most, beyond what was held before it; and its failure, if any.
std::pair<std::int64_t, QString> parsePeak(const QByteArray& text) {
    const std::int64_t before = liveBytes;
    peakBytes = before;
    const QString failure = thrownText([&] { jsonDecodeUtf8(text); });
    return {peakBytes - before, failure};
}

QByteArray listOf(const QByteArray& element, int count) {
    return "[" + (element + ",").repeated(count - 1) + element + "]";
}

TEST(JsonMemory, AParseHoldsNoMoreThanItsBudget) {
    constexpr qint64 kCeiling = 8 << 20;
    const LowParseCeiling ceiling(kCeiling);
    const struct {
        const char* shape;
        QByteArray text;
        bool parses;
    } cases[] = {
        // The form that once took twice its budget: every value was counted, the list's growth was not.
        {"a list of 400,000 zeros in an object", "{\"a\":" + listOf("0", 400'000) + "}", false},
        {"a list of 200,000 zeros", listOf("0", 200'000), true},
        {"a list of 1,000,000 zeros", listOf("0", 1'000'000), false},
        {"a list of long texts", listOf("\"" + QByteArray(40, 'x') + "\"", 60'000), true},
        {"a longer list of long texts", listOf("\"" + QByteArray(40, 'x') + "\"", 200'000), false},
        {"a list of small objects", listOf(R"({"name":"第1章","url":"/b/1","n":1})", 10'000), true},
        {"a longer list of small objects", listOf(R"({"name":"第1章","url":"/b/1","n":1})", 100'000), false},
        {"a list of pairs", listOf("[0,0]", 20'000), true},
        {"a list of empty lists", listOf("[]", 200'000), false},
    };
    for (const auto& c : cases) {
        const auto [peak, failure] = parsePeak(c.text);
        EXPECT_LE(peak, kCeiling) << c.shape;
        if (c.parses) {
            EXPECT_EQ(failure, QString()) << c.shape;
        } else {
            EXPECT_EQ(failure, u"JSON内容过大，解析需要超过 8 MB 内存"_s) << c.shape;
        }
    }

    QByteArray members;
    for (int i = 0; i < 60'000; ++i) members += "\"key" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    const auto [peak, failure] = parsePeak("{" + members + "\"last\":0}");
    EXPECT_LE(peak, kCeiling);
    EXPECT_EQ(failure, QString());
}

}  // namespace
}  // namespace qoru
