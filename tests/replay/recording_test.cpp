// The recording's bytes: what the writer puts down the reader gives back, and any bytes at all,
// cut or damaged, read without harm to the last whole block.
#include "platform/recording.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace platform;

// Zero stands for a frame of exactly 1/60 second, which has a record kind of its own; another
// value is the frame's length in microseconds.
Record frameOf(std::uint32_t micros) {
    Record r;
    r.kind = micros ? RecordKind::FrameMicros : RecordKind::Frame60;
    r.micros = micros;
    return r;
}

// One recording with a mix of record kinds, two of them frames, and End last. Other tests rely on
// its seven records and their positions, so adding or moving one changes the indexes they check.
ParsedRecording sample() {
    ParsedRecording p;
    p.header.gameVersion = "1.2.3";
    p.header.contentHash = "abc";
    p.header.seed = 0xfeedbeefcafeull;
    p.header.width = 1080;
    p.header.height = 2400;
    p.header.headless = false;
    p.header.settings = {{"adsAvailable", "true"}, {"timeEndpoint", "http://127.0.0.1:1/t"}};
    // The length is given because the contents hold a zero byte: 11 characters of JSON, the zero
    // and an x make 13. Without it the string would end at the zero and the test would miss a
    // reader that stops there.
    p.header.files = {{"data/Quillmoorsave.txt", std::string("{\"coins\":3}\0x", 13)}};
    Record touch;
    touch.kind = RecordKind::Pointer;
    touch.pointer = PointerEventKind::Cancel;
    touch.fingerId = -2;
    // Both coordinates are exact in binary floating point, so they can be compared with == after
    // the round trip.
    touch.position = {12.5f, 1919.75f};
    Record click;
    click.kind = RecordKind::Click;
    click.text = "ButtonPlay";
    Record reply;
    reply.kind = RecordKind::HttpReply;
    reply.sequence = 7;
    reply.reply.status = 200;
    reply.reply.body = "1700000000";
    Record hash;
    hash.kind = RecordKind::TraceHash;
    hash.hash = 0xdeadbeef;
    Record end;
    end.kind = RecordKind::End;
    p.records = {touch, click, frameOf(0), reply, frameOf(16671), hash, end};
    return p;
}

TEST(RecordingTest, WhatIsWrittenReadsBackFieldForField) {
    const auto bytes = encodeRecording(sample());
    const auto back = readRecording(bytes);
    ASSERT_TRUE(back.readable) << back.error;
    EXPECT_TRUE(back.ended);
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.frames, 2);
    EXPECT_EQ(back.header.gameVersion, "1.2.3");
    EXPECT_EQ(back.header.seed, 0xfeedbeefcafeull);
    EXPECT_EQ(back.header.height, 2400);
    EXPECT_FALSE(back.header.headless);
    EXPECT_EQ(back.header.settings, sample().header.settings);
    ASSERT_EQ(back.header.files.size(), 1u);
    EXPECT_EQ(back.header.files[0].contents, sample().header.files[0].contents);
    ASSERT_EQ(back.records.size(), 7u);
    EXPECT_EQ(back.records[0].pointer, PointerEventKind::Cancel);
    EXPECT_EQ(back.records[0].fingerId, -2);
    EXPECT_EQ(back.records[0].position.y, 1919.75f);
    EXPECT_EQ(back.records[1].text, "ButtonPlay");
    // Compared exactly, not nearly: a replay that steps by a slightly different time could drift
    // from the recorded run.
    EXPECT_EQ(frameSeconds(back.records[2]), 1.0 / 60.0);
    EXPECT_EQ(back.records[3].reply.body, "1700000000");
    EXPECT_EQ(back.records[3].sequence, 7);
    EXPECT_EQ(frameSeconds(back.records[4]), 16671 / 1e6);
    EXPECT_EQ(back.records[5].hash, 0xdeadbeefu);
    // Writing it again gives the same bytes.
    EXPECT_EQ(encodeRecording(back), bytes);
}

// Every key reads back as itself; Escape's byte is what files from before the other keys hold, and
// a key byte past the known keys is damage.
TEST(RecordingTest, KeysReadBackAndAnUnknownKeyEndsTheRecords) {
    ParsedRecording p = sample();
    p.records.clear();
    for (int k = 0; k < kKeyCount; ++k) {
        Record key;
        key.kind = RecordKind::Key;
        key.key = static_cast<Key>(k);
        p.records.push_back(key);
        // A frame follows each key, so key k sits at record 2k when read back.
        p.records.push_back(frameOf(0));
    }
    const auto back = readRecording(encodeRecording(p));
    ASSERT_TRUE(back.readable) << back.error;
    ASSERT_EQ(back.records.size(), p.records.size());
    for (int k = 0; k < kKeyCount; ++k) EXPECT_EQ(back.records[2 * k].key, static_cast<Key>(k));

    std::vector<std::uint8_t> escape, unknown;
    RecordWriter(escape).record(p.records[0]);
    EXPECT_EQ(escape, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(RecordKind::Key), 0}));
    // Keys run from 0 to kKeyCount - 1, which makes kKeyCount the first byte that names no key.
    unknown = {static_cast<std::uint8_t>(RecordKind::Key), static_cast<std::uint8_t>(kKeyCount)};
    std::vector<std::uint8_t> header;
    RecordWriter(header).header(p.header);
    // The header's block is whole, so the file still counts as readable; the damage costs the
    // records of the bad block and is told in the error.
    const auto damaged = readRecording(fileStart() + block(header) + block(unknown));
    ASSERT_TRUE(damaged.readable);
    EXPECT_TRUE(damaged.records.empty());
    EXPECT_FALSE(damaged.error.empty());
}

// Cuts the same file at every length, from nothing to whole. The blocks hold one and two frames,
// so the count goes 0, 1, 3 and never 2: a block cut even one byte short gives none of its frames.
TEST(RecordingTest, ACutRecordingKeepsItsWholeBlocksAndSaysItIsCut) {
    auto p = sample();
    std::vector<std::uint8_t> first, second;
    RecordWriter(first).record(frameOf(0));
    RecordWriter(second).record(frameOf(0));
    RecordWriter(second).record(frameOf(0));
    std::vector<std::uint8_t> header;
    RecordWriter(header).header(p.header);
    const std::string whole = fileStart() + block(header) + block(first) + block(second);
    const std::size_t firstBlockEnds = fileStart().size() + block(header).size() + block(first).size();
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const auto r = readRecording(std::string_view(whole).substr(0, cut));
        EXPECT_FALSE(r.ended);
        if (cut < fileStart().size() + block(header).size()) {
            EXPECT_FALSE(r.readable) << cut;
            continue;
        }
        ASSERT_TRUE(r.readable) << cut;
        EXPECT_EQ(r.frames, cut < firstBlockEnds ? 0 : cut < whole.size() ? 1 : 3) << cut;
        // This holds for the uncut file too, as no End record was written into it.
        EXPECT_FALSE(r.error.empty()) << "a recording without its end says so";
    }
}

TEST(RecordingTest, AnyBytesReadWithoutHarm) {
    const auto good = encodeRecording(sample());
    // A fixed seed makes the same damaged files on every run, so a failure can be repeated.
    std::mt19937 random(19);
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        // The new byte may happen to equal the old one, so a file can come through unchanged; the
        // checks below therefore don't demand an error from a readable result.
        for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] = static_cast<char>(random());
        // Every third file is also cut, to a length from 0 up to one byte less than the whole.
        if (i % 3 == 0) bytes.resize(random() % bytes.size());
        const auto r = readRecording(bytes);
        if (!r.readable) {
            EXPECT_FALSE(r.error.empty());
        }
        // Damage may lose records but must not make up more than the seven that were written.
        EXPECT_LE(r.records.size(), sample().records.size());
    }
    // In turn: nothing, the opening letters alone, a format byte with no header after it, an
    // unknown format with bytes following, and no opening letters at all. The literal is split
    // after \x09 because the letters a to f would otherwise be read as more hex digits.
    for (const std::string& bytes : {std::string(), std::string("QREC"), std::string("QREC\x01", 5),
                                    std::string("QREC\x09" "abcdefgh", 13), std::string(64, '\xff')}) {
        const auto r = readRecording(bytes);
        EXPECT_FALSE(r.readable);
        EXPECT_FALSE(r.error.empty());
    }
    // The byte after the opening letters is the format's number, and the error names it.
    EXPECT_NE(readRecording(std::string("QREC\x09", 5)).error.find("format 9"), std::string::npos);
}

}  // namespace
