// The WAV reader on the shipped file, on each sample format, and on files that lie
// about their sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/WavReader.h"

namespace {

using Bytes = std::vector<std::byte>;

// Appends the least significant byte first, as WAV needs, whatever the byte order of the machine:
// 8000 is 0x1F40 and becomes 40 1F 00 00.
void U32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::byte>(v >> (8 * i)));
}
void U16(Bytes& b, std::uint16_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<std::byte>(v >> (8 * i)));
}
// Copies exactly four characters, so shorter tags carry their padding, as "fmt " does.
void Tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::byte>(t[i]));
}

// The defaults describe 16-bit mono PCM. In `bloco` and `bytesPorSegundo`, -1 means "work it out",
// while zero or more is written as given; the wider signed type keeps -1 apart from every value
// the fields can hold. Cases fill the members by position, so their order matters.
struct Formato {
    std::uint16_t tipo = 1, canais = 1;
    std::uint32_t taxa = 8000;
    std::uint16_t bits = 16;
    std::int64_t bloco = -1, bytesPorSegundo = -1;
};

// A whole file: header, format chunk, data chunk; `mexer` spoils it before the sizes are written.
Bytes Wav(Formato f, Bytes dados, const std::function<void(Bytes& fmt, Bytes& corpo)>& mexer = {}) {
    Bytes fmt;
    // Two channels of 16 bits give 2 * (16 / 8) = 4. The division drops the remainder, so 12 bits
    // would count as one byte; that case states its block size itself.
    const auto bloco = static_cast<std::uint16_t>(f.bloco >= 0 ? f.bloco : f.canais * (f.bits / 8));
    U16(fmt, f.tipo);
    U16(fmt, f.canais);
    U32(fmt, f.taxa);
    // Uses the block size actually written, so a case with a wrong `bloco` still has a byte rate
    // that agrees with it and is wrong in one place only.
    U32(fmt, static_cast<std::uint32_t>(f.bytesPorSegundo >= 0 ? f.bytesPorSegundo : f.taxa * bloco));
    U16(fmt, bloco);
    U16(fmt, f.bits);
    Bytes corpo;
    Tag(corpo, "WAVE");
    // Runs before the format chunk gets its size, so a shortened chunk still states its true
    // length. Whatever is added to `corpo` here lands ahead of the format chunk.
    if (mexer) mexer(fmt, corpo);
    // Clearing `fmt` leaves the whole chunk out, not just its contents.
    if (!fmt.empty()) {
        Tag(corpo, "fmt ");
        U32(corpo, static_cast<std::uint32_t>(fmt.size()));
        corpo.insert(corpo.end(), fmt.begin(), fmt.end());
    }
    Tag(corpo, "data");
    U32(corpo, static_cast<std::uint32_t>(dados.size()));
    corpo.insert(corpo.end(), dados.begin(), dados.end());
    Bytes b;
    Tag(b, "RIFF");
    // The RIFF size leaves out the first 8 bytes. With four 16-bit samples it is 4 + 24 + 16 = 44,
    // in a file of 52 bytes.
    U32(b, static_cast<std::uint32_t>(corpo.size()));
    b.insert(b.end(), corpo.begin(), corpo.end());
    return b;
}

Bytes Amostras16(std::initializer_list<std::int16_t> v) {
    Bytes b;
    // The cast keeps the two's complement bits: -32768 becomes 0x8000, written as 00 80.
    for (std::int16_t s : v) U16(b, static_cast<std::uint16_t>(s));
    return b;
}

TEST(WavReader, ReadsTheShippedFile) {
    const platform::WavResult r = platform::ReadWavFile(std::string(GARAGEM_CONTENT_DIR) + "/musicas/batida.wav");
    // Stops the test on an error, before `clip` is dereferenced.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.clip->sampleRate, 22050);
    EXPECT_EQ(r.clip->channels, 1);
    EXPECT_DOUBLE_EQ(r.clip->duration(), 2);
    EXPECT_EQ(r.tags.title, "Batida de Teste");
    EXPECT_EQ(r.tags.artist, "Garagem");
    // A quarter period of 60 Hz in: the peak of the tone.
    EXPECT_NEAR(r.clip->samples[22050 / 240], 0.8f, 0.01f);
}

TEST(WavReader, DecodesEverySampleFormatToTheSameScale) {
    struct Caso {
        const char* nome;
        Formato formato;
        Bytes dados;
        std::vector<float> esperado;
    };
    Bytes f32;
    for (float v : {0.5f, -0.25f}) {
        std::uint32_t u;
        // Copies the bits of the float unchanged; a cast would convert 0.5 to the integer 0.
        std::memcpy(&u, &v, 4);
        U32(f32, u);
    }
    // Full scale is 1 in each format. 8-bit samples are unsigned around 128, so 192 gives 64 / 128
    // = 0.5. The 24-bit bytes 00 00 C0 are -4194304, and divided by 8388608 that is -0.5. Stereo
    // samples stay interleaved, left then right.
    const std::vector<Caso> casos = {
        {"8 bit", {1, 1, 8000, 8}, {std::byte{0}, std::byte{128}, std::byte{192}}, {-1, 0, 0.5f}},
        {"16 bit", {1, 1, 8000, 16}, Amostras16({-32768, 16384}), {-1, 0.5f}},
        {"24 bit", {1, 1, 8000, 24}, {std::byte{0}, std::byte{0}, std::byte{0xC0}}, {-0.5f}},
        {"float", {3, 1, 8000, 32}, f32, {0.5f, -0.25f}},
        {"stereo", {1, 2, 8000, 16}, Amostras16({16384, -16384}), {0.5f, -0.5f}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = platform::ReadWav(Wav(c.formato, c.dados));
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.clip->samples.size(), c.esperado.size());
        for (std::size_t i = 0; i < c.esperado.size(); ++i) EXPECT_NEAR(r.clip->samples[i], c.esperado[i], 1e-6f);
    }
}

TEST(WavReader, RefusesFilesThatLieAboutThemselves) {
    struct Caso {
        const char* nome;
        Bytes arquivo;
    };
    const Bytes dados = Amostras16({1, 2, 3, 4});
    const Bytes bom = Wav({}, dados);
    // Works on a copy, so the damage of one case does not carry over to the next.
    auto com = [&](auto mudar) {
        Bytes b = bom;
        mudar(b);
        return b;
    };
    // Most of the edits hit known offsets in the 52-byte file: the RIFF size starts at byte 4 and
    // "WAVE" at byte 8. The data size is at 52 - 8 - 4 = 40, where 0xF0 claims 240 bytes instead
    // of 8. "half a frame" has 6 bytes of data for frames of 4.
    const std::vector<Caso> casos = {
        {"empty", {}},
        {"short header", Bytes(bom.begin(), bom.begin() + 10)},
        {"not RIFF", com([](Bytes& b) { b[0] = std::byte{'X'}; })},
        {"not WAVE", com([](Bytes& b) { b[8] = std::byte{'X'}; })},
        {"RIFF size past the end", com([](Bytes& b) { b[4] = std::byte{0xFF}; b[5] = std::byte{0xFF}; })},
        {"truncated data", Bytes(bom.begin(), bom.end() - 2)},
        {"data size past the end",
         com([&](Bytes& b) { b[b.size() - dados.size() - 4] = std::byte{0xF0}; })},
        {"no format chunk", Wav({}, dados, [](Bytes& fmt, Bytes&) { fmt.clear(); })},
        {"format chunk too short", Wav({}, dados, [](Bytes& fmt, Bytes&) { fmt.resize(14); })},
        {"compressed", Wav({2, 1, 8000, 16}, dados)},
        {"no channels", Wav({1, 0, 8000, 16, 2}, dados)},
        {"too many channels", Wav({1, 9, 8000, 16}, dados)},
        {"no sample rate", Wav({1, 1, 0, 16}, dados)},
        {"12 bits", Wav({1, 1, 8000, 12, 2}, dados)},
        {"float of 16 bits", Wav({3, 1, 8000, 16}, dados)},
        {"block size wrong", Wav({1, 1, 8000, 16, 4}, dados)},
        {"byte rate wrong", Wav({1, 1, 8000, 16, -1, 1234}, dados)},
        {"half a frame", Wav({1, 2, 8000, 16}, Amostras16({1, 2, 3}))},
        {"two data chunks", Wav({}, dados, [](Bytes&, Bytes& corpo) {
             // An empty data chunk goes in ahead of the format chunk, and `Wav` then adds the real
             // one, so the file holds two.
             Tag(corpo, "data");
             U32(corpo, 0);
         })},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = platform::ReadWav(c.arquivo);
        EXPECT_NE(r.error, "");
        // A refused file must yield no clip at all, not one with the part that could be read.
        EXPECT_EQ(r.clip, nullptr);
    }
}

TEST(WavReader, AMissingFileIsAnError) {
    // The failure has to come back in the result; an exception would fail the test.
    EXPECT_NE(platform::ReadWavFile("/nonexistent/batida.wav").error, "");
}

}  // namespace
