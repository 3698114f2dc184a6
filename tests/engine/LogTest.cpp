// The console: what a capture sees, with debug lines on and off.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::LogLine;

// Writes lines to a new Log in each scenario and compares two views of them: what the sink
// receives as lines are written and what lines() still holds afterwards. Texts strips the records
// to their text so that whole sequences can be compared in order. The views agree on filtering and
// escaping, and differ only once the number of kept lines reaches its limit.
std::vector<std::string> Texts(const std::vector<LogLine>& lines) {
    std::vector<std::string> texts;
    for (const LogLine& l : lines) texts.push_back(l.text);
    return texts;
}

TEST(LogTest, DebugOffDropsInfoButKeepsWarningsAndErrors) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug on" : "debug off");
        Log log;
        std::vector<LogLine> captured;
        log.setSink([&](const LogLine& line) { captured.push_back(line); });
        log.setDebugEnabled(debug);

        log.info("carro criado");
        log.warning("sem som");
        log.error("falha ao carregar");

        std::vector<std::string> expected = {"sem som", "falha ao carregar"};
        // The info line was written first, so it goes at the front.
        if (debug) expected.insert(expected.begin(), "carro criado");
        EXPECT_EQ(Texts(captured), expected);
        EXPECT_EQ(Texts({log.lines().begin(), log.lines().end()}), expected);
        EXPECT_EQ(captured.back().level, LogLevel::Error);
        EXPECT_EQ(log.contains("carro"), debug);
    }
}

TEST(LogTest, KeepsTheNewestLinesAndTheSinkSeesThemAll) {
    Log log;
    std::size_t sunk = 0;
    log.setSink([&](const LogLine&) { ++sunk; });
    // Ten over the limit pushes out linha 0 to linha 9, leaving linha 10 as the oldest. Info lines
    // count here without setDebugEnabled, so the test relies on debug being on by default.
    const std::size_t written = Log::kKeptLines + 10;
    for (std::size_t i = 0; i < written; ++i) log.info("linha " + std::to_string(i));

    EXPECT_EQ(sunk, written);
    // Stops the test on a wrong size, since front() and back() need a line to exist.
    ASSERT_EQ(log.lines().size(), Log::kKeptLines);
    EXPECT_EQ(log.lines().front().text, "linha 10");
    EXPECT_EQ(log.lines().back().text, "linha " + std::to_string(written - 1));
}

// What a peer sends (a name, a channel) may end up in a line: it cannot start a
// line of its own there.
TEST(LogTest, ControlCharactersInALineAreWrittenOutSoNoLineCanBeForged) {
    const struct {
        const char* oque;
        // A std::string rather than a char pointer, so the text with a nul byte keeps all 3 of its
        // characters.
        std::string texto;
        std::string escrito;
    } casos[] = {
        {"a newline and a forged line", "user a\nserver: connection 1 closed", "user a\\nserver: connection 1 closed"},
        {"a carriage return", "nome\r", "nome\\r"},
        {"a tab", "a\tb", "a\\tb"},
        {"an escape byte", std::string("cor \x1b[31m"), "cor \\x1b[31m"},
        {"a nul byte", std::string("a\0b", 3), "a\\x00b"},
        {"plain UTF-8 stays", "jo\xc3\xa3o", "jo\xc3\xa3o"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oque);
        Log log;
        std::vector<LogLine> captured;
        log.setSink([&](const LogLine& line) { captured.push_back(line); });
        log.warning(c.texto);
        // The embedded newline must not split the text into two lines.
        ASSERT_EQ(captured.size(), 1u);
        EXPECT_EQ(captured[0].text, c.escrito);
        // The kept copy is escaped too, not just the one handed to the sink.
        EXPECT_EQ(log.lines().back().text, c.escrito);
    }
}

}  // namespace
