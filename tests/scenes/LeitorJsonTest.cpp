// The strict JSON reader on its own: each way a file can be broken, too large or
// nested too deep stops it with the file, the field and the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "scenes/LeitorJson.h"
#include "support/TempFolder.h"

namespace {

using scenes::ArquivoJson;
using scenes::ErroConteudo;
using ::testing::HasSubstr;

// Reserves the full length first, so a million repeats do not keep reallocating. Zero repeats give
// an empty string.
std::string Repetir(const std::string& texto, std::size_t vezes) {
    std::string junto;
    junto.reserve(texto.size() * vezes);
    for (std::size_t i = 0; i < vezes; ++i) junto += texto;
    return junto;
}

// `niveis` lists inside each other, closed or not.
std::string Listas(std::size_t niveis, bool fechadas = true) {
    return Repetir("[", niveis) + (fechadas ? Repetir("]", niveis) : "");
}

// Far below the size cap, far above any depth content needs.
constexpr std::size_t kMilhao = 1'000'000;

// Builds the path to a nested list: each list is element 0 of the one around it, so three levels
// under "a" read a[0][0][0].
std::string CaminhoListas(std::string antes, std::size_t niveis) { return antes + Repetir("[0]", niveis); }

// The text, field and reason are std::string because many are built by the helpers above at run
// time.
struct Caso {
    const char* nome;
    std::string texto;
    std::string campo;
    std::string motivo;
};

// GoogleTest prints parameters through this operator. Giving only the name keeps texts of millions
// of characters out of the test output.
std::ostream& operator<<(std::ostream& saida, const Caso& caso) { return saida << caso.nome; }

// Taken from the reader, so the depths built below follow its limit. The expected messages spell
// out 16 and must be changed by hand.
const std::size_t kLimite = ArquivoJson::kProfundidadeMaxima;

class LeitorJsonQuebrado : public ::testing::TestWithParam<Caso> {};

TEST_P(LeitorJsonQuebrado, NamesTheFileTheFieldAndTheReason) {
    const Caso& c = GetParam();
    garagem_test::TempFolder pasta;
    const auto arquivo = pasta / "conteudo.json";
    garagem_test::WriteFile(arquivo, c.texto);
    try {
        // The constructor alone must throw: reading, parsing and the depth check all happen before
        // the root is asked for.
        ArquivoJson lido(arquivo);
        FAIL() << "read";
    } catch (const ErroConteudo& erro) {
        EXPECT_EQ(erro.arquivo(), arquivo.string());
        EXPECT_EQ(erro.campo(), c.campo);
        EXPECT_THAT(erro.what(), HasSubstr(c.motivo));
        EXPECT_THAT(erro.what(), ::testing::StartsWith(arquivo.string() + ": "));
    }
}

// With a limit of 16, the seventeenth list is the first refused, and its path has sixteen steps.
// Under carros[0].posSons three steps are already used, so 16 - 3 = 13 follow. For objects the
// path is "a" and fifteen times ".a". The million-deep texts stay below the size cap, so depth
// stops them. The last case is just above it: 2 x 2097152 bytes of "0," plus three more make
// 4194307, against a cap of 4194304.
INSTANTIATE_TEST_SUITE_P(
    LeitorJson, LeitorJsonQuebrado,
    ::testing::Values(
        Caso{"Empty", "", "", "not valid JSON (line 1, column 1)"},
        Caso{"Truncated", "{\"a\": [1,\n 2", "", "not valid JSON (line 2, column 3)"},
        Caso{"TrailingComma", R"({"a": 1,})", "", "not valid JSON"},
        Caso{"Comment", "// nota\n{}", "", "not valid JSON (line 1, column 1)"},
        Caso{"TwoDocuments", "{} {}", "", "not valid JSON"},
        Caso{"BrokenUtf8", "{\"a\": \"\xff\"}", "", "not valid JSON"},
        Caso{"NumberBeyondDouble", R"({"a": 1e400})", "", "not valid JSON"},
        Caso{"KeyTwice", R"({"a": 1, "b": 2, "a": 3})", "a", "appears twice"},
        Caso{"KeyTwiceInANestedObject", R"({"l": [{"k": 1}, {"k": {"x": 1, "x": 1}}]})", "l[1].k.x",
             "appears twice"},
        Caso{"ListsOneLevelTooDeep", Listas(kLimite + 1), CaminhoListas("", kLimite),
             "nests lists and objects deeper than 16 levels"},
        Caso{"AMillionListsDeep", Listas(kMilhao), CaminhoListas("", kLimite), "deeper than 16 levels"},
        Caso{"AMillionListsDeepNeverClosed", Listas(kMilhao, false), CaminhoListas("", kLimite),
             "deeper than 16 levels"},
        Caso{"AMillionObjectsDeep", Repetir(R"({"a":)", kMilhao / 5) + "1" + Repetir("}", kMilhao / 5),
             "a" + Repetir(".a", kLimite - 1), "deeper than 16 levels"},
        Caso{"DeepUnderAField", R"({"carros": [{"posSons": )" + Listas(kMilhao) + "}]}",
             CaminhoListas("carros[0].posSons", kLimite - 3), "deeper than 16 levels"},
        Caso{"LargerThanTheCap", "[" + Repetir("0,", 2 * 1024 * 1024) + "0]", "", "larger than 4194304 bytes"}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(LeitorJson, ContentNestedUpToTheLimitIsRead) {
    garagem_test::TempFolder pasta;
    const auto arquivo = pasta / "conteudo.json";
    // The outer object is one level and the fifteen lists make sixteen, exactly the limit. The
    // text has no blanks, so the compact dump must give it back unchanged.
    const std::string texto = R"({"a":)" + Listas(kLimite - 1) + "}";
    garagem_test::WriteFile(arquivo, texto);
    EXPECT_EQ(ArquivoJson(arquivo).raiz().dump(), texto);
}

}  // namespace
