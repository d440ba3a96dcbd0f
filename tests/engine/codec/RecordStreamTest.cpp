/*
 * Writes trees of records to a byte stream and reads them back through a registry that maps type
 * tags to new objects. The stream starts with a magic and a format version; each record then
 * carries its tag, its version, a payload length and its fields, and a field may itself be a
 * record. Reading creates the object for a tag and lets it read its own fields in the order they
 * were written. The tests cover round trips, damaged or hostile lengths, the depth limit, and
 * records written by an older or newer version of their type.
 */
#include "engine/codec/RecordStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// A record with plain fields. It has no version of its own, so its records are written as version
// 1.
struct Leaf : Record {
    std::int32_t id = 0;
    std::string name;
    float weight = 0;

    std::string_view RecordType() const override { return "Leaf"; }
    void WriteFields(RecordWriter& out) const override {
        out.WriteInt32(id);
        out.WriteString(name);
        out.WriteFloat(weight);
    }
    void ReadFields(RecordReader& in, std::uint16_t) override {
        id = in.ReadInt32();
        name = in.ReadString();
        weight = in.ReadFloat();
        // Shows a record refusing a value that was read correctly: Fail makes the whole stream
        // read fail.
        if (id < 0) {
            in.Fail("negative id");
        }
    }
};

// A record that owns other records of any registered type, which is what makes the streams nest.
struct Branch : Record {
    std::string label;
    std::vector<std::unique_ptr<Record>> children;

    std::string_view RecordType() const override { return "Branch"; }
    void WriteFields(RecordWriter& out) const override {
        out.WriteString(label);
        out.WriteCount(children.size());
        for (const auto& child : children) {
            out.WriteRecord(*child);
        }
    }
    void ReadFields(RecordReader& in, std::uint16_t) override {
        label = in.ReadString();
        // Passing the least size of a record lets the reader refuse a count that could not fit in
        // the bytes left, before the loop starts.
        const std::uint32_t count = in.ReadCount(kMinRecordBytes);
        // Checking Ok stops the loop at the first bad child. ReadRecord may give null on failure,
        // so a null is not stored.
        for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
            if (auto child = in.ReadRecord()) {
                children.push_back(std::move(child));
            }
        }
    }
};

// Two versions of one type: the second appended a field.
struct CounterV1 : Record {
    std::int32_t count = 0;
    std::string_view RecordType() const override { return "Counter"; }
    void WriteFields(RecordWriter& out) const override { out.WriteInt32(count); }
    void ReadFields(RecordReader& in, std::uint16_t) override { count = in.ReadInt32(); }
};

// Uses the same tag as CounterV1, so a stream written by one can be read by the other. The two
// cannot share a registry, since a repeated tag is refused.
struct CounterV2 : Record {
    std::int32_t count = 0;
    // Keeps -1 when the record comes from version 1, which has no such field.
    std::int64_t lastChange = -1;
    // Not written to the stream; it records which version ReadFields was given.
    std::uint16_t readVersion = 0;
    std::string_view RecordType() const override { return "Counter"; }
    std::uint16_t RecordVersion() const override { return 2; }
    void WriteFields(RecordWriter& out) const override {
        out.WriteInt32(count);
        out.WriteInt64(lastChange);
    }
    void ReadFields(RecordReader& in, std::uint16_t version) override {
        readVersion = version;
        count = in.ReadInt32();
        // A version 1 payload ends after count, so reading on would run past its end.
        if (version >= 2) {
            lastChange = in.ReadInt64();
        }
    }
};

// Turns a tree into text so that two trees can be compared with one string. It knows Leaf,
// CounterV1 and Branch; another type makes the last cast throw std::bad_cast. Floats print with
// six decimals, so 1.25 gives 1.250000.
std::string Describe(const Record& record) {
    if (const auto* leaf = dynamic_cast<const Leaf*>(&record)) {
        return "Leaf(" + std::to_string(leaf->id) + "," + leaf->name + "," +
               std::to_string(leaf->weight) + ")";
    }
    if (const auto* counter = dynamic_cast<const CounterV1*>(&record)) {
        return "Counter(" + std::to_string(counter->count) + ")";
    }
    const auto& branch = dynamic_cast<const Branch&>(record);
    std::string text = "Branch(" + branch.label;
    for (const auto& child : branch.children) {
        text += " " + Describe(*child);
    }
    return text + ")";
}

std::unique_ptr<Leaf> MakeLeaf(std::int32_t id, std::string name, float weight) {
    auto leaf = std::make_unique<Leaf>();
    leaf->id = id;
    leaf->name = std::move(name);
    leaf->weight = weight;
    return leaf;
}

// Has three levels, an empty branch, an empty name and a negative weight. Tests depend on its
// exact shape: the first child is a Leaf, right after the label and count of the root.
std::unique_ptr<Branch> MakeTree() {
    auto inner = std::make_unique<Branch>();
    inner->label = "inner";
    inner->children.push_back(MakeLeaf(2, "b", 0.5f));
    inner->children.push_back(std::make_unique<Branch>());
    auto root = std::make_unique<Branch>();
    root->label = "root";
    root->children.push_back(MakeLeaf(1, "a", 1.25f));
    root->children.push_back(std::move(inner));
    root->children.push_back(MakeLeaf(3, "", -2));
    return root;
}

// Each test gets a new fixture and so a new registry; a type registered inside one test does not
// reach the others.
class RecordStreamTest : public testing::Test {
protected:
    RecordStreamTest() {
        registry.Register<Leaf>();
        registry.Register<Branch>();
    }

    RecordRegistry registry;
};

TEST_F(RecordStreamTest, NestedRecordsRoundTrip) {
    const auto tree = MakeTree();
    Result<std::unique_ptr<Branch>> back =
        ReadRecordStreamAs<Branch>(WriteRecordStream(*tree), registry);
    ASSERT_TRUE(back.Ok()) << back.ErrorText();
    EXPECT_EQ(Describe(**back), Describe(*tree));
    EXPECT_EQ(Describe(**back),
              "Branch(root Leaf(1,a,1.250000) Branch(inner Leaf(2,b,0.500000) Branch()) "
              "Leaf(3,,-2.000000))");
}

TEST_F(RecordStreamTest, StartsWithMagicAndFormatVersion) {
    const Bytes stream = WriteRecordStream(Leaf{});
    ASSERT_GE(stream.size(), 6u);
    EXPECT_EQ(ToText(ByteView(stream).first(4)), "CLRS");
    // The version is two bytes with the low one first.
    EXPECT_EQ(stream[4] | (stream[5] << 8), kRecordStreamFormatVersion);
}

TEST_F(RecordStreamTest, BytesAfterTheRootAreIgnored) {
    Bytes stream = WriteRecordStream(*MakeLeaf(9, "pad", 0));
    // The root's own length tells where it ends, so padding after it does no harm.
    stream.resize(stream.size() + 100, 0);
    Result<std::unique_ptr<Leaf>> back = ReadRecordStreamAs<Leaf>(stream, registry);
    ASSERT_TRUE(back.Ok()) << back.ErrorText();
    EXPECT_EQ((*back)->name, "pad");
}

TEST_F(RecordStreamTest, UnknownTagFails) {
    RecordRegistry branchesOnly;
    branchesOnly.Register<Branch>();
    Result<std::unique_ptr<Record>> back =
        ReadRecordStream(WriteRecordStream(*MakeTree()), branchesOnly);
    ASSERT_FALSE(back.Ok());
    // Offsets count within the enclosing record's payload. The label "root" takes 4 + 4 bytes and
    // the child count 4, so the first child starts at 12.
    EXPECT_EQ(back.ErrorText(),
              "record stream: in record 'Branch' at offset 0: unknown record type 'Leaf' at "
              "offset 12");
}

TEST_F(RecordStreamTest, EveryTruncationFails) {
    const Bytes stream = WriteRecordStream(*MakeTree());
    // Runs from the empty prefix to one byte short of the whole stream.
    for (std::size_t size = 0; size < stream.size(); ++size) {
        EXPECT_FALSE(ReadRecordStream(ByteView(stream).first(size), registry).Ok())
            << "prefix of " << size << " bytes";
    }
}

TEST_F(RecordStreamTest, EverySingleByteCorruptionReadsOrFailsCleanly) {
    const Bytes good = WriteRecordStream(*MakeTree());
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Flips the lowest bit, the highest bit, then all eight bits of the byte.
        for (const std::uint8_t mask : {0x01, 0x80, 0xff}) {
            Bytes bad = good;
            bad[at] ^= mask;
            Result<std::unique_ptr<Record>> back = ReadRecordStream(bad, registry);
            // A flipped byte in a name or weight can still give a valid record, so success is
            // accepted too. What must hold is that a failure comes with a message and that no
            // input crashes the reader.
            EXPECT_TRUE(back.Ok() || !back.ErrorText().empty());
        }
    }
}

TEST_F(RecordStreamTest, HugeLengthPrefixesFail) {
    // Claims 4294967295 payload bytes and supplies none. Tag, version and length take 8 + 2 + 4
    // bytes, which gives offset 14; the stream header is not counted.
    RecordWriter payloadLength;
    payloadLength.WriteString("Leaf");
    payloadLength.WriteUInt16(1);
    payloadLength.WriteUInt32(0xffffffff);
    RecordWriter nameLength;
    nameLength.WriteString("Leaf");
    nameLength.WriteUInt16(1);
    // The payload length of 12 is true: id, name length and weight, four bytes each. The false
    // name length is read up to offset 8, with just the weight left.
    nameLength.WriteUInt32(12);
    nameLength.WriteInt32(1);
    nameLength.WriteUInt32(0xfffffff0);
    nameLength.WriteFloat(0);
    RecordWriter childCount;
    childCount.WriteString("Branch");
    childCount.WriteUInt16(1);
    // Again a true payload length: an empty label and the count, four bytes each. The count is at
    // offset 4 with nothing behind it.
    childCount.WriteUInt32(8);
    childCount.WriteString("");
    childCount.WriteCount(0xffffffff);
    const std::pair<const RecordWriter*, const char*> cases[] = {
        {&payloadLength, "needed 4294967295 bytes at offset 14, 0 left"},
        {&nameLength, "needed 4294967280 bytes at offset 8, 4 left"},
        {&childCount, "count 4294967295 at offset 4 cannot fit in the 0 bytes left"},
    };
    for (const auto& [body, expected] : cases) {
        // A valid header, the magic and version 1 in two bytes, so that the reader gets as far as
        // the body.
        Bytes stream = {'C', 'L', 'R', 'S', 1, 0};
        stream.insert(stream.end(), body->Data().begin(), body->Data().end());
        Result<std::unique_ptr<Record>> back = ReadRecordStream(stream, registry);
        ASSERT_FALSE(back.Ok()) << expected;
        EXPECT_NE(back.ErrorText().find(expected), std::string::npos) << back.ErrorText();
    }
}

TEST_F(RecordStreamTest, NestingDeeperThanTheLimitFails) {
    // Builds branches each holding the next. The root counts as level 1, so the loop adds depth -
    // 1 more.
    const auto chain = [](std::size_t depth) {
        auto root = std::make_unique<Branch>();
        Branch* tip = root.get();
        for (std::size_t level = 1; level < depth; ++level) {
            auto child = std::make_unique<Branch>();
            // The raw pointer is taken before the move and stays valid, since moving a unique_ptr
            // hands over the object without relocating it.
            Branch* next = child.get();
            tip->children.push_back(std::move(child));
            tip = next;
        }
        return WriteRecordStream(*root);
    };
    // The limit itself is allowed; one level more must fail.
    EXPECT_TRUE(ReadRecordStream(chain(kMaxRecordDepth), registry).Ok());
    Result<std::unique_ptr<Record>> deep = ReadRecordStream(chain(kMaxRecordDepth + 1), registry);
    ASSERT_FALSE(deep.Ok());
    EXPECT_NE(deep.ErrorText().find("records nested deeper than 64"), std::string::npos);
}

TEST_F(RecordStreamTest, RecordThatRefusesItsValuesFailsTheRead) {
    // Writing does not check the id, so the bad value reaches the stream and is refused on
    // reading.
    Result<std::unique_ptr<Record>> back =
        ReadRecordStream(WriteRecordStream(*MakeLeaf(-1, "x", 0)), registry);
    ASSERT_FALSE(back.Ok());
    EXPECT_EQ(back.ErrorText(), "record stream: in record 'Leaf' at offset 0: negative id");
}

TEST_F(RecordStreamTest, WrongRootTypeFails) {
    // Branch is registered and reads without trouble; the failure comes from the root not being
    // the Leaf that was asked for.
    Result<std::unique_ptr<Leaf>> back =
        ReadRecordStreamAs<Leaf>(WriteRecordStream(Branch{}), registry);
    ASSERT_FALSE(back.Ok());
    EXPECT_NE(back.ErrorText().find("'Branch' is not of the expected type"), std::string::npos);
}

TEST_F(RecordStreamTest, BadHeaderFails) {
    Bytes stream = WriteRecordStream(Leaf{});
    Bytes badMagic = stream;
    badMagic[0] = 'X';
    EXPECT_EQ(ReadRecordStream(badMagic, registry).ErrorText(),
              "record stream: no record stream header");
    Bytes newer = stream;
    // Byte 4 is the low byte of the format version, so this stream claims version 2.
    newer[4] = 2;
    EXPECT_EQ(ReadRecordStream(newer, registry).ErrorText(),
              "record stream: format version 2 is not supported");
}

TEST_F(RecordStreamTest, ReaderIsToldTheVersionARecordWasWrittenIn) {
    // Written as version 1 and read by the version 2 type: the count arrives and lastChange keeps
    // its default.
    CounterV1 old;
    old.count = 5;
    RecordRegistry current;
    current.Register<CounterV2>();
    Result<std::unique_ptr<CounterV2>> back =
        ReadRecordStreamAs<CounterV2>(WriteRecordStream(old), current);
    ASSERT_TRUE(back.Ok()) << back.ErrorText();
    EXPECT_EQ((*back)->readVersion, 1);
    EXPECT_EQ((*back)->count, 5);
    EXPECT_EQ((*back)->lastChange, -1);
}

TEST_F(RecordStreamTest, OlderReaderSkipsFieldsANewerVersionAppended) {
    auto newer = std::make_unique<CounterV2>();
    newer->count = 7;
    newer->lastChange = 1700000000000;
    Branch root;
    root.children.push_back(std::move(newer));
    // This leaf is the real check. CounterV2 writes 12 bytes and CounterV1 reads 4, so the reader
    // must skip the other 8 by the payload length, or the leaf would be read from the wrong place.
    root.children.push_back(MakeLeaf(4, "after", 1));
    // CounterV1 is registered here and CounterV2 is not, so the tag "Counter" gives the older
    // type.
    registry.Register<CounterV1>();
    Result<std::unique_ptr<Record>> back = ReadRecordStream(WriteRecordStream(root), registry);
    ASSERT_TRUE(back.Ok()) << back.ErrorText();
    EXPECT_EQ(Describe(**back), "Branch( Counter(7) Leaf(4,after,1.000000))");
}

TEST(RecordRegistryTest, RefusesEmptyAndRepeatedTags) {
    RecordRegistry registry;
    EXPECT_TRUE(registry.Register<Leaf>());
    EXPECT_FALSE(registry.Register<Leaf>());
    // An empty tag and, below it, a null factory are refused with false and not an exception.
    EXPECT_FALSE(registry.Register("", [] { return std::make_unique<Leaf>(); }));
    EXPECT_FALSE(registry.Register("Empty", nullptr));
    EXPECT_TRUE(registry.Contains("Leaf"));
    EXPECT_FALSE(registry.Contains("Branch"));
    // A tag that is not registered gives a null pointer, so callers must check the result.
    EXPECT_EQ(registry.Create("Branch"), nullptr);
    EXPECT_NE(dynamic_cast<Leaf*>(registry.Create("Leaf").get()), nullptr);
}

}  // namespace
}  // namespace engine
