#include <gtest/gtest.h>

#include "base/VEString.h"

namespace {

TEST(VEStringW, EmptyStringsShareTheStaticBlock) {
    VEStringW a, b(L""), c(static_cast<const wchar_t*>(nullptr)), d("");
    for (const VEStringW* s : {&a, &b, &c, &d}) {
        EXPECT_EQ(kVEStringEmptyRefs, s->GetHeader()->nRefs);
        EXPECT_EQ(0, s->GetLength());
        EXPECT_TRUE(s->SharesBlockWith(a));
    }
}

TEST(VEStringW, CopySharesUntilWritten) {
    VEStringW source(L"Hello World");
    VEStringW copy(source);
    EXPECT_TRUE(copy.SharesBlockWith(source));
    EXPECT_EQ(2, source.GetHeader()->nRefs);

    copy.MakeLower();
    EXPECT_EQ(VEStringW(L"Hello World"), source);
    EXPECT_EQ(VEStringW(L"hello world"), copy);
    EXPECT_FALSE(copy.SharesBlockWith(source));
    EXPECT_EQ(1, source.GetHeader()->nRefs);
    EXPECT_EQ(1, copy.GetHeader()->nRefs);
}

TEST(VEStringW, AppendToSharedBlockLeavesOtherHolder) {
    VEStringW a(L"abc");
    VEStringW b = a;
    b += L"def";
    EXPECT_EQ(VEStringW(L"abc"), a);
    EXPECT_EQ(VEStringW(L"abcdef"), b);
    EXPECT_FALSE(a.SharesBlockWith(b));
}

TEST(VEStringW, GrowsToTheExactSize) {
    VEStringW s(L"ab");
    s += L"cde";
    EXPECT_EQ(5, s.GetHeader()->nAllocLength);
    s += L'f';
    EXPECT_EQ(6, s.GetHeader()->nAllocLength);
    EXPECT_EQ(VEStringW(L"abcdef"), s);
}

TEST(VEStringW, AssignmentReusesAPrivateBlockThatIsLargeEnough) {
    VEStringW s(L"abcdef");
    const wchar_t* before = s.c_str();
    s = L"xy";
    EXPECT_EQ(before, s.c_str());
    EXPECT_EQ(2, s.GetLength());
    EXPECT_EQ(6, s.GetHeader()->nAllocLength);
}

TEST(VEStringW, AppendItselfAndASubstringOfItself) {
    VEStringW s(L"ab");
    s += s;
    EXPECT_EQ(VEStringW(L"abab"), s);
    s = s.c_str() + 1;
    EXPECT_EQ(VEStringW(L"bab"), s);
}

struct SubstringCase {
    const wchar_t* text;
    char op;  // 'L' Left(a), 'R' Right(a), 'M' Mid(a, b)
    int a, b;
    const wchar_t* expected;
    bool sharesSource;
};

class Substrings : public ::testing::TestWithParam<SubstringCase> {};

TEST_P(Substrings, FollowTheClampingRules) {
    const SubstringCase& c = GetParam();
    VEStringW source(c.text);
    VEStringW result = c.op == 'L' ? source.Left(c.a) : c.op == 'R' ? source.Right(c.a) : source.Mid(c.a, c.b);
    EXPECT_EQ(VEStringW(c.expected), result);
    if (c.sharesSource) {
        EXPECT_TRUE(result.SharesBlockWith(source));
    }
    EXPECT_EQ(VEStringW(c.text), source);
}

INSTANTIATE_TEST_SUITE_P(Cases, Substrings,
                         ::testing::Values(SubstringCase{L"abc", 'L', -3, 0, L"", false},
                                           SubstringCase{L"abc", 'L', 100, 0, L"abc", true},
                                           SubstringCase{L"abc", 'L', 2, 0, L"ab", false},
                                           SubstringCase{L"abc", 'R', 2, 0, L"bc", false},
                                           SubstringCase{L"abc", 'R', -1, 0, L"", false},
                                           SubstringCase{L"abc", 'M', 1, 100, L"bc", false},
                                           SubstringCase{L"abc", 'M', 5, 1, L"", false},
                                           SubstringCase{L"abc", 'M', 0, 3, L"abc", true},
                                           SubstringCase{L"abc", 'M', -2, 2, L"ab", false}));

struct TrimCase {
    const wchar_t* text;
    const wchar_t* left;
    const wchar_t* right;
};

TEST(VEStringW, Trimming) {
    const TrimCase cases[] = {
        {L"a b  ", L"a b  ", L"a b"},
        {L"  a b", L"a b", L"  a b"},
        {L" \t\r\n ", L"", L""},
        {L"\x3000x\x3000", L"x\x3000", L"\x3000x"},  // ideographic space counts as space
        {L"", L"", L""},
    };
    for (const TrimCase& c : cases) {
        VEStringW left(c.text), right(c.text);
        VEStringW shared = left;
        left.TrimLeft();
        right.TrimRight();
        EXPECT_EQ(VEStringW(c.left), left) << "TrimLeft of '" << c.text << "'";
        EXPECT_EQ(VEStringW(c.right), right) << "TrimRight of '" << c.text << "'";
        EXPECT_EQ(VEStringW(c.text), shared);
    }
}

TEST(VEStringW, FindAndNumbers) {
    VEStringW path(L"C:\\dir\\file.txt");
    EXPECT_EQ(6, path.ReverseFind(L'\\'));
    EXPECT_EQ(2, path.Find(L'\\'));
    EXPECT_EQ(-1, path.ReverseFind(L'/'));
    VEStringW n(L"x=");
    n.AppendNumber(-5);
    EXPECT_EQ(VEStringW(L"x=-5"), n);
    n.AppendNumber(2147483647L);
    EXPECT_EQ(VEStringW(L"x=-52147483647"), n);
}

TEST(VEStringW, GetBufferMakesTheBlockPrivate) {
    VEStringW a(L"abc");
    VEStringW b = a;
    b.GetBuffer()[0] = L'X';
    EXPECT_EQ(VEStringW(L"abc"), a);
    EXPECT_EQ(VEStringW(L"Xbc"), b);
}

TEST(VEStringA, SameRulesForBytes) {
    VEStringA a("  Mixed Case  ");
    VEStringA b = a;
    b.TrimLeft();
    b.TrimRight();
    b.MakeLower();
    EXPECT_EQ(VEStringA("  Mixed Case  "), a);
    EXPECT_EQ(VEStringA("mixed case"), b);
    EXPECT_EQ(kVEStringEmptyRefs, VEStringA("").GetHeader()->nRefs);
    VEStringA bytes;
    bytes.AppendBytes("a\0b", 3);
    EXPECT_EQ(3, bytes.GetLength());
}

// Round trips through the running system's ANSI code page.
TEST(AnsiConversion, RoundTripsTextOfTheCodePage) {
    const UINT acp = GetACP();
    const wchar_t* text = acp == 936 ? L"中文安装程序" : acp == 950 ? L"繁體安裝程式" : L"Caf\x00e9 \x00fc";
    char ansi[64] = {};
    ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof(ansi), nullptr, nullptr), 0);

    VEStringW wide(ansi);
    EXPECT_EQ(VEStringW(text), wide) << "code page " << acp;
    VEStringA back(text);
    EXPECT_STREQ(ansi, back.c_str());

    VEStringW appended(L">");
    appended += ansi;
    EXPECT_EQ(VEStringW(L">") + text, appended);
}

TEST(AnsiConversion, UnrepresentableCharactersBecomeTheDefaultCharacter) {
    // U+0E01 (Thai) exists in none of the three code pages.
    VEStringA narrow(L"a\x0e01z");
    EXPECT_EQ(3, narrow.GetLength());
    EXPECT_EQ('a', narrow.GetAt(0));
    EXPECT_EQ('?', narrow.GetAt(1));
}

TEST(AnsiConversion, EmptyNullAndResourceIdsGiveTheEmptyString) {
    EXPECT_EQ(kVEStringEmptyRefs, VEStringW("").GetHeader()->nRefs);
    EXPECT_EQ(kVEStringEmptyRefs, VEStringW(static_cast<const char*>(nullptr)).GetHeader()->nRefs);
    EXPECT_EQ(kVEStringEmptyRefs, VEStringW(reinterpret_cast<const char*>(0x1234)).GetHeader()->nRefs);
}

TEST(AnsiConversion, AnsiToWideBufferNeedsRoomForTheTerminator) {
    wchar_t buffer[4] = {L'#', L'#', L'#', L'#'};
    EXPECT_FALSE(AnsiToWideBuffer("abcd", buffer, 4));
    EXPECT_EQ(L'#', buffer[0]);
    EXPECT_TRUE(AnsiToWideBuffer("abc", buffer, 4));
    EXPECT_STREQ(L"abc", buffer);
    EXPECT_TRUE(AnsiToWideBuffer("", buffer, 1));
    EXPECT_STREQ(L"", buffer);
}

}  // namespace
