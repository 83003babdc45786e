/*
 * Feeds property lists in XML and in binary form to PropertyList and compares the values, or their
 * absence, with what is expected. Small helpers encode single objects, and BinaryPlist joins them
 * into a file whose counts and offsets can be made to disagree with its contents. Tables of rows
 * cover valid values, malformed input and bundle identifiers. Further tests build files that are
 * small but would unfold into huge values, and the last one reads real bundles from a temporary
 * directory.
 */
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// An Info.plist as the platform's own tools write it, in both encodings (the same content).
const QByteArray binaryInfo = QByteArray::fromHex(
    "62706c6973743030da0102030405060708090a0b0c0d0e0f111213141554426c6f62554275696c745f1012434642756e"
    "646c654964656e7469666965725c434642756e646c654e616d655f101a434642756e646c65537570706f72746564506c"
    "6174666f726d735f100f434642756e646c6556657273696f6e55436f756e745b4c535549456c656d656e745552617469"
    "6f555469746c65430001fe3341c5f45cac8000005f1012636f6d2e6578616d706c652e656469746f7256456469746f72"
    "a110564d61634f535853312e30100309233fd0000000000000680420043504340430043a0442043e0440081d22283d4a"
    "67797f8b91979ba4b9c0c2c9cdcfd0d900000000000001010000000000000016000000000000000000000000000000ea");

const QByteArray xmlInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>Blob</key>
	<data>
	AAH+
	</data>
	<key>Built</key>
	<date>2024-05-06T07:08:09Z</date>
	<key>CFBundleIdentifier</key>
	<string>com.example.editor</string>
	<key>CFBundleName</key>
	<string>Editor</string>
	<key>CFBundleSupportedPlatforms</key>
	<array>
		<string>MacOSX</string>
	</array>
	<key>CFBundleVersion</key>
	<string>1.0</string>
	<key>Count</key>
	<integer>3</integer>
	<key>LSUIElement</key>
	<true/>
	<key>Ratio</key>
	<real>0.25</real>
	<key>Title</key>
	<string>Редактор</string>
</dict>
</plist>
)";

// The data value needs its explicit length: it begins with a zero byte, and a plain C string would
// end right there. In the XML the same three bytes are written as AAH+ in base64.
QVariantMap expectedInfo() {
    return {
        {"Blob", QByteArray("\x00\x01\xfe", 3)},
        {"Built", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC)},
        {"CFBundleIdentifier", QStringLiteral("com.example.editor")},
        {"CFBundleName", QStringLiteral("Editor")},
        {"CFBundleSupportedPlatforms", QVariantList{QStringLiteral("MacOSX")}},
        {"CFBundleVersion", QStringLiteral("1.0")},
        {"Count", qint64(3)},
        {"LSUIElement", true},
        {"Ratio", 0.25},
        {"Title", QStringLiteral("Редактор")},
    };
}

TEST(PropertyListTest, BothEncodingsOfTheSameFileGiveTheSameValues) {
    const auto binary = PropertyList::parse(binaryInfo);
    const auto xml = PropertyList::parse(xmlInfo);
    ASSERT_TRUE(binary.has_value());
    ASSERT_TRUE(xml.has_value());
    EXPECT_EQ(binary->toMap(), expectedInfo());
    EXPECT_EQ(xml->toMap(), expectedInfo());
    // Comparing variants may convert between number types, so an int of 3 would pass the map
    // comparison. The type is therefore checked separately for both encodings.
    EXPECT_EQ(binary->toMap().value("Count").typeId(), QMetaType::LongLong);
    EXPECT_EQ(xml->toMap().value("Count").typeId(), QMetaType::LongLong);
}

// ---- a hand-assembled binary property list, for the edge cases ------------------------------

QByteArray bigEndian(std::uint64_t value, int width) {
    // Most significant byte first: bigEndian(0x1234, 2) shifts by 8 for 0x12, then by 0 for 0x34.
    // Bits above the width are dropped, and a width of 0 gives no bytes at all, which the row with
    // a zero offset size relies on.
    QByteArray bytes;
    for (int i = width - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A marker with its count: in the low nibble below 15, else 0xF and an integer object.
QByteArray marker(unsigned kind, std::uint64_t count) {
    // Fifteen itself needs the long form, because a low nibble of 0xF announces that the count
    // follows. Three characters of ASCII give the single byte 0x53; thirty-six give 0x5F, 0x13 and
    // the count in eight bytes.
    if (count < 15)
        return QByteArray(1, char((kind << 4) | count));
    return QByteArray(1, char((kind << 4) | 0xF)) + QByteArray(1, char(0x13)) + bigEndian(count, 8);
}

QByteArray ascii(const QByteArray& text) {
    return marker(0x5, std::uint64_t(text.size())) + text;
}
// The count is in UTF-16 units, not bytes, so two units announce 2 and occupy four bytes.
QByteArray utf16(const QString& text) {
    QByteArray bytes = marker(0x6, std::uint64_t(text.size()));
    for (QChar c : text)
        bytes += bigEndian(c.unicode(), 2);
    return bytes;
}
// The width is given as a power of two, as the format stores it: integer(0x1234, 1) writes 0x11
// and then the two bytes 0x12 0x34. Power 3 gives eight bytes.
QByteArray integer(std::uint64_t bits, int power) {
    return QByteArray(1, char(0x10 | power)) + bigEndian(bits, 1 << power);
}
// Dates are stored as a double counting seconds from the start of 2001 in UTC. memcpy takes over
// the bit pattern as it is; a cast would convert the number and lose it.
QByteArray date(double seconds) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    return QByteArray(1, char(0x33)) + bigEndian(bits, 8);
}
// A dictionary lists the references to its keys first and then those to its values, and its count
// is the number of pairs. So container(0xD, {1, 2}) writes 0xD1, 1, 2: one pair, with key object 1
// and value object 2.
QByteArray container(unsigned kind, const std::vector<std::uint64_t>& refs, int refSize = 1) {
    const std::uint64_t count = kind == 0xD ? refs.size() / 2 : refs.size();
    QByteArray bytes = marker(kind, count);
    for (std::uint64_t ref : refs)
        bytes += bigEndian(ref, refSize);
    return bytes;
}

// Header, the objects in order, the offset table and the trailer; each part can be bent.
struct BinaryPlist {
    // References are positions in this vector, starting at 0. Sizes and counts left alone describe
    // a well-formed file for a few short objects; longer ones need a wider offsetSize or refSize.
    std::vector<QByteArray> objects;
    int offsetSize = 1;
    int refSize = 1;
    std::uint64_t top = 0;
    // When empty, the true value is written. A set value goes into the trailer only and leaves the
    // rest of the layout as it was.
    std::optional<std::uint64_t> objectCount;
    std::optional<std::uint64_t> offsetTable;
    // Replaces the offset of that object.
    std::optional<std::pair<std::size_t, std::uint64_t>> bentOffset;

    QByteArray bytes() const {
        QByteArray data("bplist00");
        std::vector<std::uint64_t> offsets;
        for (const QByteArray& object : objects) {
            // Offsets count from the start of the file and are taken before the object is
            // appended. The first is 8, the length of the header.
            offsets.push_back(std::uint64_t(data.size()));
            data += object;
        }
        // Changed only after the objects are laid out, so just the table entry is false and the
        // object stays in its place.
        if (bentOffset)
            offsets[bentOffset->first] = bentOffset->second;
        const auto table = std::uint64_t(data.size());
        for (std::uint64_t offset : offsets)
            data += bigEndian(offset, offsetSize);
        // The trailer is 32 bytes: six zeros, two sizes of one byte and three numbers of eight.
        // With ascii("x") as the only object, the object sits at 8, the table at 10, the trailer
        // at 11, and the file is 43 bytes long.
        data += QByteArray(6, '\0');
        data += char(offsetSize);
        data += char(refSize);
        data += bigEndian(objectCount.value_or(objects.size()), 8);
        data += bigEndian(top, 8);
        data += bigEndian(offsetTable.value_or(table), 8);
        return data;
    }
};

struct BinaryRow {
    const char* name;
    BinaryPlist plist;
    QVariant expected;
};

// Each table row's name names its test case.
template <class Row> std::string rowName(const ::testing::TestParamInfo<Row>& row) {
    return row.param.name;
}

// GoogleTest finds this through the row's namespace when it prints a parameter. Without it, the
// output would show the raw contents of the struct instead of a name.
void PrintTo(const BinaryRow& row, std::ostream* out) {
    *out << row.name;
}

class BinaryValues : public ::testing::TestWithParam<BinaryRow> {};

TEST_P(BinaryValues, ParseToTheExpectedValue) {
    const auto value = PropertyList::parse(GetParam().plist.bytes());
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, GetParam().expected);
    // Equality alone would let an unsigned number match a signed one, so the type has to agree
    // too. This is what separates the uid row, a quint64, from the integers, which are qint64.
    EXPECT_EQ(value->typeId(), GetParam().expected.typeId());
}

const QString longText = QStringLiteral("com.example.a-rather-long-identifier");

// Integers of one, two and four bytes are unsigned, so 0xFF reads as 255, while eight bytes are
// signed and can give -42. The early date holds -3600 seconds, one hour before 2001, hence 23:00
// on the last day of 2000. Sets come back as lists, since a variant has no set type of its own
// here.
INSTANTIATE_TEST_SUITE_P(
    PropertyListTest, BinaryValues,
    ::testing::Values(
        BinaryRow{"oneByteIntegerIsUnsigned", {{integer(0xFF, 0)}}, qint64(255)},
        BinaryRow{"twoByteInteger", {{integer(0x1234, 1)}}, qint64(0x1234)},
        BinaryRow{"fourByteIntegerIsUnsigned", {{integer(0xFFFFFFFF, 2)}}, qint64(0xFFFFFFFF)},
        BinaryRow{"eightByteIntegerIsSigned", {{integer(std::uint64_t(-42), 3)}}, qint64(-42)},
        BinaryRow{"sixteenByteIntegerWithEmptyUpperHalf",
                  {{QByteArray(1, char(0x14)) + bigEndian(0, 8) + bigEndian(7, 8)}},
                  qint64(7)},
        BinaryRow{"singlePrecisionReal", {{QByteArray::fromHex("223f400000")}}, 0.75},
        BinaryRow{"dateBeforeTheReferenceDate",
                  {{QByteArray(1, char(0x33)) + QByteArray::fromHex("c0ac200000000000")}},
                  QDateTime(QDate(2000, 12, 31), QTime(23, 0), Qt::UTC)},
        BinaryRow{"falseAndTrue",
                  {{container(0xA, {1, 2}), QByteArray(1, char(0x08)), QByteArray(1, char(0x09))}},
                  QVariantList{false, true}},
        BinaryRow{"uid", {{QByteArray::fromHex("810102")}}, QVariant(quint64(0x0102))},
        BinaryRow{"asciiStringWithExtendedLength", {{ascii(longText.toLatin1())}}, longText},
        BinaryRow{
            "utf16String", {{utf16(QStringLiteral("Ärger – ошибка"))}}, QStringLiteral("Ärger – ошибка")},
        BinaryRow{"emptyData", {{QByteArray(1, char(0x40))}}, QByteArray()},
        BinaryRow{"setReadsAsList", {{container(0xC, {1}), ascii("x")}}, QVariantList{QStringLiteral("x")}},
        BinaryRow{"twoByteReferencesAndOffsets",
                  {.objects = {container(0xD, {1, 2}, 2), ascii("CFBundleIdentifier"), ascii("a.b")},
                   .offsetSize = 2,
                   .refSize = 2},
                  QVariantMap{{"CFBundleIdentifier", QStringLiteral("a.b")}}},
        BinaryRow{"topObjectNotFirst",
                  {.objects = {ascii("unused"), ascii("root")}, .top = 1},
                  QStringLiteral("root")},
        BinaryRow{"sharedReferenceReadTwice",
                  {{container(0xA, {1, 1}), ascii("same")}},
                  QVariantList{QStringLiteral("same"), QStringLiteral("same")}}),
    rowName<BinaryRow>);

struct MalformedRow {
    const char* name;
    QByteArray data;
};

void PrintTo(const MalformedRow& row, std::ostream* out) {
    *out << row.name;
}

class MalformedLists : public ::testing::TestWithParam<MalformedRow> {};

// bundleIdentifier gets the same bytes as parse and has to refuse the file as a whole. A truncated
// dictionary gives no identifier even though the bytes of the key and the value are still present.
TEST_P(MalformedLists, AreAbsentForBothReaders) {
    EXPECT_FALSE(PropertyList::parse(GetParam().data).has_value());
    EXPECT_FALSE(PropertyList::bundleIdentifier(GetParam().data).has_value());
}

// The smallest useful file: object 0 is the dictionary, 1 its key and 2 its value. Cut short by
// one byte it also serves as a malformed row, because the trailer is found from the end of the
// file and every field in it then shifts.
QByteArray validDictionary() {
    return BinaryPlist{{container(0xD, {1, 2}), ascii("CFBundleIdentifier"), ascii("a.b")}}.bytes();
}

// Array i holds just a reference to object i + 1, and the last one points to the leaf. Two-byte
// references are needed at depth 600, as one byte ends at 255. Offsets need two as well: at three
// bytes per array the leaf lies at 8 + 1800.
QByteArray nestedArrays(int depth) {
    BinaryPlist plist;
    for (int i = 0; i < depth; ++i)
        plist.objects.push_back(container(0xA, {std::uint64_t(i + 1)}, 2));
    plist.objects.push_back(ascii("leaf"));
    plist.refSize = 2;
    plist.offsetSize = 2;
    return plist.bytes();
}

// The tags are balanced and the innermost array is empty, so the depth is the only reason to
// refuse the text.
QByteArray nestedXml(int depth) {
    return "<plist>" + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) +
           "</plist>";
}

// Most rows break a single rule, so that a failure points to one check. An offset of 10 hits the
// table of the 43-byte file and 4096 lies beyond its end. The huge array announces 2^63 - 1
// references and supplies none, so the count must be held against the data before anything is
// reserved for it. Dates that are infinite, not a number or as large as 1e300 must be refused
// before conversion, since turning such a double into an integer is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    PropertyListTest, MalformedLists,
    ::testing::Values(
        MalformedRow{"empty", {}}, MalformedRow{"plainText", "CFBundleIdentifier = com.example.a;"},
        MalformedRow{"headerOnly", "bplist00"},
        MalformedRow{"truncatedBinary", validDictionary().left(validDictionary().size() - 1)},
        MalformedRow{"truncatedFixture", binaryInfo.left(binaryInfo.size() / 2)},
        MalformedRow{"arrayContainingItself", BinaryPlist{{container(0xA, {0})}}.bytes()},
        MalformedRow{"indirectCycle", BinaryPlist{{container(0xA, {1}), container(0xA, {0})}}.bytes()},
        MalformedRow{"referenceOutOfRange", BinaryPlist{{container(0xA, {5})}}.bytes()},
        MalformedRow{"topOutOfRange", BinaryPlist{.objects = {ascii("x")}, .top = 1}.bytes()},
        MalformedRow{"noObjects", BinaryPlist{.objects = {ascii("x")}, .objectCount = 0}.bytes()},
        MalformedRow{"objectCountBeyondTable",
                     BinaryPlist{.objects = {ascii("x")}, .objectCount = 1'000'000}.bytes()},
        MalformedRow{"offsetTableInsideHeader",
                     BinaryPlist{.objects = {ascii("x")}, .offsetTable = 3}.bytes()},
        MalformedRow{"offsetTablePastTheTrailer",
                     BinaryPlist{.objects = {ascii("x")}, .offsetTable = 4096}.bytes()},
        MalformedRow{"offsetIntoTheTable",
                     BinaryPlist{.objects = {ascii("x")}, .bentOffset = {{0, 10}}}.bytes()},
        MalformedRow{"zeroOffsetSize", BinaryPlist{.objects = {ascii("x")}, .offsetSize = 0}.bytes()},
        MalformedRow{"stringLongerThanTheData",
                     BinaryPlist{{QByteArray(1, char(0x5F)) + integer(1'000'000, 2) + "abc"}}.bytes()},
        MalformedRow{"hugeArrayCount",
                     BinaryPlist{{QByteArray(1, char(0xAF)) + integer(~std::uint64_t(0) / 2, 3)}}.bytes()},
        MalformedRow{"dictionaryKeyNotAString",
                     BinaryPlist{{container(0xD, {1, 2}), integer(1, 0), ascii("a.b")}}.bytes()},
        MalformedRow{"unknownMarker", BinaryPlist{{QByteArray(1, char(0x70))}}.bytes()},
        MalformedRow{"nullObject", BinaryPlist{{QByteArray(1, char(0x00))}}.bytes()},
        MalformedRow{"sixteenByteIntegerTooLarge",
                     BinaryPlist{{QByteArray(1, char(0x14)) + bigEndian(1, 8) + bigEndian(0, 8)}}.bytes()},
        MalformedRow{"dateFarBeyondAnyCalendar", BinaryPlist{{date(1e300)}}.bytes()},
        MalformedRow{"dateNotANumber", BinaryPlist{{date(std::numeric_limits<double>::quiet_NaN())}}.bytes()},
        MalformedRow{"dateInfinitelyEarly",
                     BinaryPlist{{date(-std::numeric_limits<double>::infinity())}}.bytes()},
        MalformedRow{"binaryNestingTooDeep", nestedArrays(600)},
        MalformedRow{"xmlNestingTooDeep", nestedXml(600)},
        MalformedRow{"xmlUnclosed", "<plist><dict><key>a</key><string>b</string></plist>"},
        MalformedRow{"xmlUnknownTag", "<plist><thing/></plist>"},
        MalformedRow{"xmlKeyWithoutValue", "<plist><dict><key>a</key></dict></plist>"},
        MalformedRow{"xmlValueWithoutKey", "<plist><dict><string>a</string></dict></plist>"},
        MalformedRow{"xmlTwoRoots", "<plist><string>a</string><string>b</string></plist>"},
        MalformedRow{"xmlTextInDictionary", "<plist><dict>stray<key>a</key><true/></dict></plist>"},
        MalformedRow{"xmlTrueWithContent", "<plist><true>yes</true></plist>"},
        MalformedRow{"xmlElementInString", "<plist><string>a<b/></string></plist>"},
        MalformedRow{"xmlBadInteger", "<plist><integer>12a</integer></plist>"},
        MalformedRow{"xmlBadReal", "<plist><real>one</real></plist>"},
        MalformedRow{"xmlBadDate", "<plist><date>yesterday</date></plist>"},
        MalformedRow{"xmlBadBase64", "<plist><data>!!!!</data></plist>"},
        MalformedRow{"xmlContentAfterRoot", "<plist><string>a</string></plist><string>b</string>"},
        MalformedRow{"xmlUndeclaredEntity", "<plist><string>&nope;</string></plist>"}),
    rowName<MalformedRow>);

TEST(PropertyListTest, SharedReferencesAreReadOnceSoWideGraphsStayCheap) {
    // Each array refers to the next one twice: 2^40 paths, but only 41 objects.
    constexpr int levels = 40;
    BinaryPlist plist;
    // One-byte offsets are enough here: forty arrays of three bytes each put the leaf at 8 + 120 =
    // 128.
    for (int i = 0; i < levels; ++i)
        plist.objects.push_back(container(0xA, {std::uint64_t(i + 1), std::uint64_t(i + 1)}));
    plist.objects.push_back(ascii("leaf"));
    const auto value = PropertyList::parse(plist.bytes());
    ASSERT_TRUE(value.has_value());
    QVariant level = *value;
    // Follows only the second entry of each pair, forty steps in all. Comparing the whole value
    // with an expected one would walk through every path and not finish.
    for (int i = 0; i < levels; ++i) {
        ASSERT_EQ(level.toList().size(), 2) << "level " << i;
        level = level.toList().at(1);
    }
    EXPECT_EQ(level, QVariant(QStringLiteral("leaf")));
}

// Many offset-table entries may name one object. A list of `outer` entries whose every entry is
// a different index of one inner list of `inner` references is `outer` × `inner` values when each
// index is decoded on its own (a 144 KB Info.plist asked for 4.5 GB that way).
QByteArray oneListUnderManyIndices(int outer, int inner) {
    // Object 0 is the outer list, 1 the inner list, 2 to outer are placeholders and outer + 1 is
    // the leaf. With 1500 for both arguments that makes 1502 objects, so references and offsets
    // take two bytes.
    BinaryPlist plist{.offsetSize = 2, .refSize = 2};
    std::vector<std::uint64_t> outerRefs;
    for (int i = 1; i <= outer; ++i)
        outerRefs.push_back(std::uint64_t(i));
    plist.objects.push_back(container(0xA, outerRefs, 2));
    const std::uint64_t leaf = std::uint64_t(outer) + 1;
    plist.objects.push_back(container(0xA, std::vector<std::uint64_t>(std::size_t(inner), leaf), 2));
    // Indices 2 … outer are offset-table entries for the same inner list (object 1).
    for (int i = 2; i <= outer; ++i)
        plist.objects.push_back(QByteArray());
    plist.objects.push_back(ascii("leaf"));
    QByteArray bytes = plist.bytes();
    // Counts back from the end: 32 bytes of trailer and two bytes for each of the outer + 2
    // entries. With 1500 and 1500 the file has 9069 bytes, so the table starts at 9069 - 32 - 3004
    // = 6033.
    const auto table = bytes.size() - 32 - (outer + 2) * 2;
    // Entry 1 of the table, two bytes in, is where the inner list lies. Copying it over entries 2
    // to outer makes them all name that same list.
    const QByteArray innerOffset = bytes.mid(table + 2, 2);
    for (int i = 2; i <= outer; ++i)
        bytes.replace(table + i * 2, 2, innerOffset);
    return bytes;
}

TEST(PropertyListTest, AnObjectNamedByManyIndicesIsDecodedOnceAndShared) {
    const auto value = PropertyList::parse(oneListUnderManyIndices(1500, 1500));
    ASSERT_TRUE(value.has_value());
    const QVariantList outer = value->toList();
    ASSERT_EQ(outer.size(), 1500);
    const QVariantList first = outer.front().toList();
    ASSERT_EQ(first.size(), 1500);
    EXPECT_EQ(first.back(), QVariant(QStringLiteral("leaf")));
    // Qt lists share their storage until one is changed, and constData() does not detach, so equal
    // pointers prove that the list was decoded once. Separate decoding would make 1500 × 1500, or
    // 2.25 million, values. The assertion stops at the first mismatch.
    for (const QVariant& entry : outer)
        ASSERT_EQ(entry.toList().constData(), first.constData()) << "one list in memory, not 1500 copies";
}

// One list of `count` one-byte references to a string, in a file whose offset table is long
// enough to allow that many.
QByteArray longListOfOneString(std::uint64_t count) {
    BinaryPlist plist{.offsetSize = 4};
    // The marker is put together by hand to give the count four bytes. After it come count bytes
    // of value 1, each a reference to the string that is added next as object 1.
    plist.objects.push_back(QByteArray(1, char(0xAF)) + integer(count, 2) +
                            QByteArray(qsizetype(count), char(1)));
    plist.objects.push_back(ascii("x"));
    // Pads the table with empty objects that no reference names. A count of 1,200,000 gives
    // 600,002 entries of four bytes, so the count is not absurd for the size of the file and the
    // refusal has to come from the budget.
    plist.objects.resize(std::size_t(count / 2 + 2));
    return plist.bytes();
}

TEST(PropertyListTest, AFileThatWouldDecodePastTheBudgetIsUnreadable) {
    // A 4 MB file asking for 1.2 million values, 38 MB of them.
    EXPECT_FALSE(PropertyList::parse(longListOfOneString(1'200'000)).has_value());
    // The control case: the file is built the same way with fewer references, so the refusal above
    // is owed to the amount and not to the shape.
    const auto small = PropertyList::parse(longListOfOneString(100'000));
    ASSERT_TRUE(small.has_value()) << "the same shape well inside the budget reads";
    EXPECT_EQ(small->toList().size(), 100'000);
}

TEST(PropertyListTest, XmlValuesOfEveryKind) {
    const auto value = PropertyList::parse(R"(<?xml version="1.0"?>
<plist version="1.0"><array>
  <integer>-17</integer><integer>0x1F</integer><integer>18446744073709551615</integer>
  <real>-2.5</real><false/><string>a &amp; b &lt;c&gt;</string><string/>
  <data></data><dict/><array/>
  <!-- comments are ignored -->
</array></plist>)");
    ASSERT_TRUE(value.has_value());
    // The largest unsigned 64-bit number keeps its bits and reads as -1 in a qint64, and 0x1F is
    // accepted as hexadecimal 31. Empty elements are still values of their kind, so they keep
    // their places in the list. A null QString equals an empty one, so either satisfies the
    // comparison.
    const QVariantList expected{
        qint64(-17), qint64(31),   qint64(-1),    -2.5,          false, QStringLiteral("a & b <c>"),
        QString(),   QByteArray(), QVariantMap(), QVariantList()};
    EXPECT_EQ(value->toList(), expected);
}

TEST(PropertyListTest, XmlWithoutThePlistWrapperIsAccepted) {
    // Here the dictionary is the root element itself, and it must read just as it would inside a
    // plist element.
    const auto value = PropertyList::parse("<dict><key>CFBundleIdentifier</key><string>x.y</string></dict>");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->toMap().value("CFBundleIdentifier"), QVariant(QStringLiteral("x.y")));
}

struct IdentifierRow {
    const char* name;
    QByteArray data;
    std::optional<QString> expected;
};

void PrintTo(const IdentifierRow& row, std::ostream* out) {
    *out << row.name;
}

class BundleIdentifiers : public ::testing::TestWithParam<IdentifierRow> {};

// An absent identifier is an expected outcome here, so whole optionals are compared: an empty one
// matches only an empty one.
TEST_P(BundleIdentifiers, AreReadFromTheRootDictionary) {
    EXPECT_EQ(PropertyList::bundleIdentifier(GetParam().data), GetParam().expected);
}

const std::optional<QString> none;

// Several of these rows are valid property lists that still have no identifier. The key must stand
// in the root dictionary, its value must be a string, and an empty string counts as absent. A key
// of the same name in an inner dictionary does not stand in for it.
INSTANTIATE_TEST_SUITE_P(
    PropertyListTest, BundleIdentifiers,
    ::testing::Values(
        IdentifierRow{"binary", binaryInfo, QStringLiteral("com.example.editor")},
        IdentifierRow{"xml", xmlInfo, QStringLiteral("com.example.editor")},
        IdentifierRow{"binaryByHand", validDictionary(), QStringLiteral("a.b")},
        IdentifierRow{"missingKey", "<plist><dict><key>CFBundleName</key><string>A</string></dict></plist>",
                      none},
        IdentifierRow{"notAString",
                      "<plist><dict><key>CFBundleIdentifier</key><integer>4</integer></dict></plist>", none},
        IdentifierRow{"emptyString", "<plist><dict><key>CFBundleIdentifier</key><string/></dict></plist>",
                      none},
        IdentifierRow{"rootIsAnArray", "<plist><array><string>CFBundleIdentifier</string></array></plist>",
                      none},
        IdentifierRow{"nestedKeyIsNotTheBundles",
                      "<plist><dict><key>Inner</key><dict><key>CFBundleIdentifier</key><string>x</string>"
                      "</dict></dict></plist>",
                      none}),
    rowName<IdentifierRow>);

TEST(PropertyListTest, BundleIdentifierOfABundleOnDisk) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A failed assertion leaves only this lambda, and the test goes on after it. The file is
    // closed when the lambda ends, so its contents are on disk before anything reads them.
    const auto write = [&](const QString& bundle, const QByteArray& info) {
        ASSERT_TRUE(QDir().mkpath(root.path() + "/" + bundle + "/Contents"));
        QFile file(root.path() + "/" + bundle + "/Contents/Info.plist");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(info);
    };
    write("Xml.app", xmlInfo);
    write("Binary.app", validDictionary());
    write("Broken.app", "<plist>");
    // Has the Contents directory but no Info.plist in it, whereas Missing.app, asked for below,
    // has no directory at all. Both must give nothing, just like the unreadable list in
    // Broken.app.
    ASSERT_TRUE(QDir().mkpath(root.path() + "/Empty.app/Contents"));

    // The argument is the bundle's own directory; the function finds Contents/Info.plist beneath
    // it and accepts either encoding.
    EXPECT_EQ(PropertyList::bundleIdentifierOfBundle(root.path() + "/Xml.app"), "com.example.editor");
    EXPECT_EQ(PropertyList::bundleIdentifierOfBundle(root.path() + "/Binary.app"), "a.b");
    EXPECT_EQ(PropertyList::bundleIdentifierOfBundle(root.path() + "/Broken.app"), std::nullopt);
    EXPECT_EQ(PropertyList::bundleIdentifierOfBundle(root.path() + "/Empty.app"), std::nullopt);
    EXPECT_EQ(PropertyList::bundleIdentifierOfBundle(root.path() + "/Missing.app"), std::nullopt);
}

} // namespace
