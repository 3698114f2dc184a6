// A customised car in a room: every copy, late joiners included, ends with what
// its owner built, except the tuning each phone keeps for itself; and what a bad
// owner leaves in the room's buffer harms no phone that joins.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "CatalogoCaixas.h"
#include "support/Sala.h"
#include "engine/GameObject.h"
#include "game/Car/MixerControllerSOM.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::Carro;
using garagem_test::Guardar;
using garagem_test::Sala;
using garagem_test::Telefone;

using I = std::int32_t;

// Writes a colour as (r g b a) with the stream's default precision, so 0.2f appears as 0.2. The
// expected texts in the tests depend on this exact form.
std::ostream& operator<<(std::ostream& o, Color c) {
    return o << "(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")";
}

// A dash stands for no texture, so an empty slot still takes its place in the line.
std::string Ref(const engine::TexturePtr& t) { return t ? t->reference : "-"; }

// One digit for each child, in child order: 010 means that only the second of three is showing.
std::string Visiveis(const game::Objeto& holder) {
    std::string s;
    for (std::size_t i = 0; i < holder->transform().childCount(); ++i)
        s += holder->transform().child(i).gameObject().activeSelf() ? '1' : '0';
    return s;
}

// Everything of a car that its owner's calls carry, as it shows.
std::string Replicado(const Carro& c) {
    // Reduces a car to text, so that two cars can be compared with one string comparison and a
    // mismatch can be read in the output. A value added here is compared on every phone, so it
    // must be one that travels, not tuning kept by each phone.
    std::ostringstream o;
    const engine::Material& pintura = c.carro.skinnedMeshRendererCarro[0]->materials[0];
    // The glass is read from the second material of the third renderer; the body paint above comes
    // from the first material of the first.
    const engine::Material& vidro = c.carro.skinnedMeshRendererCarro[2]->materials[1];
    o << "body " << pintura.getColor("_CorVeiculo") << " " << pintura.getFloat("_Brilho") << " "
      << pintura.getFloat("_Metalico") << " skin " << Ref(pintura.getTexture("_Skin")) << "\n";
    o << "glass " << vidro.color() << " headlights " << c.carro.controladorVeiculo->headlightColor << "\n";
    o << "decal " << pintura.getFloat("_DecalquesOn") << " " << Ref(pintura.getTexture("_Decalque")) << " "
      << pintura.getColor("_CorDecalque01") << " interior " << Ref(pintura.getTexture("_Textura")) << "\n";
    o << "linings " << Visiveis(c.portas.forrosL) << " " << Visiveis(c.portas.forrosR02) << "\n";
    // One wheel speaks for the set: renderer 3, the RR object's scale and the radius of physics
    // wheel 3.
    const engine::Renderer& roda = *c.rodas.skineedMeshRendererRodas[3];
    o << "wheels " << (roda.sharedMesh ? roda.sharedMesh->reference : "-") << " "
      << roda.materials[0].getColor("_CorRoda") << " " << roda.materials[0].getFloat("_Metalico") << " scale "
      << c.rodas.RR->transform().localScale().x << " radius " << c.carro.controladorVeiculo->wheels[3].radius << "\n";
    const game::Sons& s = c.sonsCarro;
    o << "box " << (s.caixaSomObj ? s.caixaSomObj->name() : "-");
    // A car without a box prints only the object's name, while a box without textures prints four
    // dashes. The tests tell these two states apart.
    if (s.caixaDeSom)
        for (const char* slot : {"_CorCaixa", "_CorCorneta", "_CorTwister", "_AltoFalante"})
            o << " " << Ref(s.caixaDeSom->materials[0].getTexture(slot));
    if (s.ledsSomMeshRender)
        o << " leds " << s.ledsSomMeshRender->enabled() << " " << s.ledsSomMeshRender->materials[0].color() << " light "
          << s.LedSom_PointLight->enabled() << " " << s.LedSom_PointLight->color;
    // The drive is printed as the number of its enum value, which differs from the stored one: a
    // stored 3 comes out as drive 2.
    o << "\nnote " << (c.ronco.roncoObj ? c.ronco.roncoObj->name() : "-") << " drive "
      << static_cast<int>(c.carro.controladorVeiculo->driveType) << " neon " << c.neonCarro.neon->enabled() << " "
      << c.neonCarro.neon->color << " dirt " << pintura.getFloat("_Sujar") << "\n";
    return o.str();
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(CarroReplicacao, EveryCopyShowsWhatItsOwnerBuiltAndTheTuningOfItsOwnPhone) {
    Sala sala(2, "sala", garagem_test::CatalogoComCaixas());
    // The store is filled before the car is created, because the car takes its parts from it as it
    // starts and sends them to the room.
    Guardar(sala.telefone(0), 3, [](game::SaveController& s) {
        const auto& p = s.Peca;
        const auto& c = s.CoresPeca;
        s.SetCor(3, c.carro, {0.2f, 0.4f, 0.6f, 1});
        s.SetMetalic(3, c.carro, 0.7f);
        s.SetSmoothnes(3, c.carro, 0.2f);
        s.SetCor(3, c.vidro, {0, 0, 0, 1});
        // The strength is stored apart from the colour and wins over its alpha: black with alpha 1
        // and strength 0.5 shows as (0 0 0 0.5).
        s.SetAlfaVidro(3, 0.5f);
        s.SetCor(3, c.farol, {1, 1, 0, 1});
        s.SetPeca(3, p.decalque, 1);
        s.SetCor(3, c.decalque, {0, 1, 1, 1});
        s.SetPeca(3, p.interior, 1);
        s.SetPeca(3, p.forroPortaFrente, 2);
        s.SetPeca(3, p.forroPortaTras, 1);
        s.SetPeca(3, p.roda, 2);
        s.SetPeca(3, p.tamanhoRoda, 12);
        s.SetCor(3, c.roda, {1, 0, 1, 1});
        s.SetMetalic(3, c.roda, 0.4f);
        s.SetPeca(3, p.somPortaMala, 2);
        s.SetPecaBoll(3, p.ledSom, true);
        s.SetCor(3, c.ledSom, {0, 1, 0, 1});
        // Different indices for the slots, so that a mix-up would show: box 1, horn 2 and tweeter
        // 0 come from the caixa textures, and speaker 1 from the cone ones.
        s.SetTexturaSom(3, s.CoresSom.corCaixa, 1);
        s.SetTexturaSom(3, s.CoresSom.corCorneta, 2);
        s.SetTexturaSom(3, s.CoresSom.corTwister, 0);
        s.SetTexturaSom(3, s.CoresSom.AltoFalante, 1);
        s.SetPeca(3, p.ronco, 0);
        s.SetPecaBoll(3, p.turbo, true);
        s.SetPeca(3, p.tracao, 3);
        s.SetPecaBoll(3, p.neon, true);
        s.SetCor(3, c.neon, {0, 0, 1, 1});
        // What stays on the owner's phone.
        s.SetPecaFloat(3, p.tamanhoAro, 0.9f);
        s.SetPecaFloat(3, p.talaRoda, 0.8f);
        s.SetPecaFloat(3, p.offSetRoda_Dianteira, 0.3f);
        s.SetPecaFloat(3, p.offSetRoda_Traseira, 0.35f);
        s.SetPecaFloat(3, p.suspensaoFrente, 0.2f);
        s.SetPecaFloat(3, p.cambagemTras, -3);
    });
    // Phone 1 never customised model 3; its own car 3 is the singleton its store reads under.
    sala.criarCarro(sala.telefone(1), 3);
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.5);
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // Ten steps: the level travels once it has moved by a hundredth.
        for (int i = 0; i < 10; ++i) dono.SujarCarro();
    }
    // Joins when the car is finished and already dirty, so its copy can only be built from what
    // the room has kept.
    Telefone& tarde = sala.entrar();
    sala.segundos(0.5);

    const std::string doDono = Replicado(dono);
    // The owner is first checked against written values. Comparing the phones only with one
    // another would also pass if they were all wrong in the same way. Smoothness 0.2 is printed
    // before metallic 0.7.
    EXPECT_THAT(doDono, ::testing::HasSubstr("body (0.2 0.4 0.6 1) 0.2 0.7"));
    EXPECT_THAT(doDono, ::testing::HasSubstr("glass (0 0 0 0.5)"));
    EXPECT_THAT(doDono, ::testing::HasSubstr("decal 1 texturas/decalque/sedan1 (0 1 1 1) "
                                             "interior texturas/interior/sedan1"));
    // Stored lining 2 shows the third child in front, and stored lining 1 the second child at the
    // back.
    EXPECT_THAT(doDono, ::testing::HasSubstr("linings 001 010"));
    EXPECT_THAT(doDono, ::testing::HasSubstr("wheels malhas/rodas/aro02 (1 0 1 1) 0.4 scale 1.5 radius 0.604"));
    EXPECT_THAT(doDono, ::testing::HasSubstr("box CaixaTrio texturas/caixa/1 texturas/caixa/2 texturas/caixa/0 "
                                             "texturas/cone/1 leds 1 (0 1 0 1) light 1 (0 1 0 1)"));
    EXPECT_THAT(doDono, ::testing::HasSubstr("note v8 drive 2 neon 1 (0 0 1 1) dirt 0.01"));

    Carro& presente = *sala.copia(sala.telefone(1), dono);
    Carro& atrasado = *sala.copia(tarde, dono);
    EXPECT_EQ(Replicado(presente), doDono);
    EXPECT_EQ(Replicado(atrasado), doDono);

    auto animador = [](const Carro& c, const char* p) { return c.rodas.rodasAnimator->getFloat(p); };
    EXPECT_FLOAT_EQ(animador(dono, "aro"), 0.9f);
    EXPECT_FLOAT_EQ(dono.carro.controladorVeiculo->frontSuspensionDistance(), 0.2f);
    // The tuning is not carried by the calls, so the copies keep neutral values: suspension 0.4
    // where the owner has 0.2, and no camber where the owner stored -3.
    for (Carro* copia : {&presente, &atrasado}) {
        EXPECT_FLOAT_EQ(animador(*copia, "aro"), 0);
        EXPECT_FLOAT_EQ(animador(*copia, "tala"), 0);
        EXPECT_FLOAT_EQ(copia->carro.controladorVeiculo->frontSuspensionDistance(), 0.4f);
        EXPECT_FLOAT_EQ(copia->carro.controladorVeiculo->rearCamber(), 0);
        // The first child of the engine-note object is the turbo. Whether it shows depends on the
        // store of the phone that displays the car, and only the owner's phone has it set.
        EXPECT_FALSE(copia->ronco.roncoObj->transform().child(0).gameObject().activeSelf()) << "no turbo stored here";
    }
    EXPECT_TRUE(dono.ronco.roncoObj->transform().child(0).gameObject().activeSelf());
    EXPECT_FLOAT_EQ(animador(presente, "fora_frente"), 0.1f) << "the model's neutral offsets";
    EXPECT_FLOAT_EQ(animador(presente, "fora_tras"), 0.2f);
}

TEST(CarroReplicacao, BadValuesInTheRoomsBufferLeaveAJoiningPhonesCopyAsItWas) {
    Sala sala(2, "sala", garagem_test::CatalogoComCaixas());
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.5);
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        net::NetworkView& v = *dono.netView;
        const auto todos = net::RpcTarget::AllBuffered;
        const Vector3 cor{1, 1, 1};
        // A valid call goes first and fits a box, so that there is something for the later call
        // with -5 to leave alone.
        v.rpc("MudarSomPortaMalaNetwork", todos, I{1}, true, cor);
        // From here each call has the right argument types but a value outside what the model
        // offers, either too high or negative. They therefore pass the type check and have to be
        // stopped where the value is used.
        v.rpc("MudarRodaCarroNetwork", todos, I{99}, I{3});
        v.rpc("MudarCorCarroNetwork", todos, cor, 1.0f, 0.0f, I{30});
        v.rpc("ColocarDecalqueCarroNetwork", todos, I{9});
        v.rpc("ColocarTexturaCarroNetwork", todos, I{-1});
        v.rpc("MudarForroPortaFrenteNetwork", todos, I{40}, I{100});
        v.rpc("MudarForroPortaTrasNetwork", todos, I{-4}, I{-1});
        v.rpc("MudarTamanhoRodaNetwork", todos, I{99});
        v.rpc("MudarSomPortaMalaNetwork", todos, I{-5}, true, cor);
        // Four texture indices for the box fitted above. None may be applied, so its four slots
        // must still print as dashes.
        v.rpc("MudarTexturaSomCarroNetwork", todos, I{77}, I{-1}, I{1000}, I{5});
        v.rpc("MudarRoncoNetwork", todos, I{50}, true);
        v.rpc("SujarCarroNetwork", todos, kNaN);
    }
    sala.segundos(0.5);
    // The phones already present have handled the bad calls by now. This one meets them while its
    // copy is being built, which is the harder case.
    Telefone& tarde = sala.entrar();
    sala.segundos(0.5);

    Carro* copia = sala.copia(tarde, dono);
    ASSERT_NE(copia, nullptr);
    const std::string visto = Replicado(*copia);
    // These are the model's own starting values: first wheel, no skin, first interior and first
    // linings. The box is the one exception, since it came from the valid call.
    EXPECT_THAT(visto, ::testing::HasSubstr("wheels malhas/rodas/aro01"));
    EXPECT_THAT(visto, ::testing::HasSubstr("skin -"));
    EXPECT_THAT(visto, ::testing::HasSubstr("interior texturas/interior/sedan0"));
    EXPECT_THAT(visto, ::testing::HasSubstr("linings 100 100"));
    EXPECT_THAT(visto, ::testing::HasSubstr("scale 1.05"));
    EXPECT_THAT(visto, ::testing::HasSubstr("box CaixaDupla - - - -"));
    EXPECT_THAT(visto, ::testing::HasSubstr("note boxer"));
    EXPECT_THAT(visto, ::testing::HasSubstr("dirt 0"));
    EXPECT_TRUE(tarde.log().contains("is not in its list"));
    EXPECT_EQ(Replicado(*sala.copia(sala.telefone(1), dono)), visto) << "the phones present saw the same";
}

TEST(CarroReplicacao, BadIndicesInTheOwnersStoreLeaveTheOwnCarAndEveryCopyAsTheModelStarts) {
    Sala sala(2, "sala", garagem_test::CatalogoComCaixas());
    // Indices past the end and below zero, written straight to the store, so that it is the
    // owner's own loading that meets them and not a call from the room.
    Guardar(sala.telefone(0), 3, [](game::SaveController& s) {
        const auto& p = s.Peca;
        s.SetPeca(3, p.roda, 99);
        s.SetPeca(3, p.somPortaMala, 40);
        s.SetPeca(3, p.ronco, -7);
        s.SetPeca(3, p.interior, 9);
        s.SetPeca(3, p.decalque, 7);
        s.SetPeca(3, p.forroPortaFrente, 5);
        s.SetPeca(3, p.forroPortaTras, -1);
        s.SetTexturaSom(3, s.CoresSom.corCaixa, 600);
    });
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.5);
    Telefone& tarde = sala.entrar();
    sala.segundos(0.5);
    // The owner, a phone that was present and one that joined late must all show the same
    // fallbacks, so the bad indices must not travel either.
    for (Telefone* t : {&sala.telefone(0), &sala.telefone(1), &tarde}) {
        Carro* c = sala.copia(*t, dono);
        ASSERT_NE(c, nullptr);
        const std::string visto = Replicado(*c);
        // Each bad index read as its fallback: the model's wheel and engine note, the
        // first interior and lining, no decal and no box.
        EXPECT_THAT(visto, ::testing::HasSubstr("wheels malhas/rodas/aro01 "));
        EXPECT_THAT(visto, ::testing::HasSubstr("decal 0 - (0 0 0 0) interior texturas/interior/sedan0"));
        EXPECT_THAT(visto, ::testing::HasSubstr("linings 100 100"));
        // The line break right after the name is part of the check: with no box, no texture slots
        // or LED values may follow it.
        EXPECT_THAT(visto, ::testing::HasSubstr("box SemSom\nnote boxer"));
    }
    EXPECT_TRUE(sala.telefone(0).log().contains("is not in its list"));
    engine::World::Scope scope(sala.telefone(0).mundo());
    game::SaveController& s = sala.telefone(0).save();
    // The fallback depends on the part: wheel 99 becomes 1, interior 9 becomes 0 and box texture
    // 600 becomes 5. Because they are written back, the next load finds valid indices.
    EXPECT_EQ(s.GetPeca(3, s.Peca.roda), 1) << "the fallbacks are stored back";
    EXPECT_EQ(s.GetPeca(3, s.Peca.interior), 0);
    EXPECT_EQ(s.GetTexturaSom(3, s.CoresSom.corCaixa), 5);
}

}  // namespace
