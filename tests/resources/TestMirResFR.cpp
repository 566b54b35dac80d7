/*
 * Checks the French resource library both by loading it straight with dlopen and by going through
 * the component registry: its text lookup, its per-object language value, late binding by name,
 * its type information, its interface and factory answers, when it may be unloaded, and the
 * external registration tool. The fixture first registers the server through the library's own
 * entry point, then creates one object by ProgId through a Composants built on the user's registry
 * file, and the fixture tests work on that object. The two stand-alone tests drive the tool and
 * the loader, and the last one registers the build's library again so the registry points back at
 * it.
 */
#include "platform/composants/Chaine.h"
#include "platform/composants/Composants.h"
#include "platform/composants/FabriqueClasse.h"
#include "platform/composants/LiaisonTardive.h"
#include "platform/composants/Registre.h"
#include "platform/composants/Serveur.h"
#include "resources/IMirRes1.h"
#include "tests/support/TempHome.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace comp;
using mirres::IMirRes1;

namespace {

// The library loaded straight, for its entry points; the handle stays open for the whole test program
// so objects made through it stay valid.
void* bibliotheque() {
    // A function-local static, so dlopen runs once on the first call and every later call returns
    // the same handle; if that first load fails, the null handle is kept and SetUp reports it with
    // dlerror.
    static void* poignee = dlopen(NUM_MIRRESFR, RTLD_NOW | RTLD_LOCAL);
    return poignee;
}

// The caller names the function type F; the symbol's address is cast to it as is.
template <class F> F pointEntree(const char* nom) {
    return reinterpret_cast<F>(dlsym(bibliotheque(), nom));
}

// Builds "<tool> -s <options> '<library>'", so enregistre("-u") runs the tool with -s -u on the
// build's library, and returns the raw std::system status, where 0 means the tool exited with 0.
int enregistre(const std::string& options) {
    const std::string commande = std::string(NUM_ENREGISTRE) + " -s " + options + " '" + NUM_MIRRESFR + "'";
    return std::system(commande.c_str());
}

class MirResFR : public testing::Test {
protected:
    // Registration comes before creation because creer finds the class by its ProgId in the
    // registry; the unregistration test shows creer failing with ProgIdInconnu once those keys are
    // gone.
    void SetUp() override {
        ASSERT_TRUE(bibliotheque()) << dlerror();
        ASSERT_EQ(pointEntree<FnEnregistrerServeur>(SymboleEnregistrer)(), Ok);
        ASSERT_EQ(m_composants.creer(mirres::ProgIdMirResFR, mirres::IidMirRes1, m_objet), Ok);
        ASSERT_TRUE(m_objet);
    }

    // The text is copied into a std::u16string before the ChaineB is destroyed on return; a failed
    // Aff is reported with its id, and whatever the ChaineB holds is still returned.
    std::u16string aff(std::int32_t id) {
        ChaineB texte;
        EXPECT_EQ(m_objet->Aff(id, texte.adresse()), Ok) << id;
        return std::u16string(texte.vue());
    }

    // Declaration order matters: m_composants holds m_registre and is built after it, and m_objet,
    // declared last, is released first, before the components and the registry go.
    Registre m_registre{Registre::fichierUtilisateur()};
    Composants m_composants{m_registre};
    Ref<IMirRes1> m_objet;
};

} // namespace

// Stored texts come back with their markers (&, |1, #) untouched; ids with no text, including 0,
// negatives and the int32 extremes, still succeed with an empty string.
TEST_F(MirResFR, AffHandsOutTheTextOfAnIdAsStored) {
    const struct {
        std::int32_t id;
        std::u16string_view texte;
    } cas[] = {
        {1001, u"Stellax"},
        {1002, u"Novalux"},
        {1074, u"A&nnuler"},
        {1078, u"R"},
        {1003, u"EteNotFR.Dat"},
        {1004, u"Version Française"},
        {1274, u"du |1 au |2"},
        {3483, u"Cours de numérologie"},
        {3485, u"Leçon n°1 : Les lettres et leurs nombres"},
        {3501, u"Leçon n°17 : Union, association et sociétés"},
        {3505, u"Définitions"},
        {3506, u"Cours de la leçon n° |1"},
        {4002, u"Quitter"},
        {8000, u"Etude complète"},
        {8001, u"Etude courte"},
        {9001, u"Canada #Yukon"},
        // No text: an empty string, and still a success.
        {1000, u""},
        {1023, u""},
        {1079, u""}, // between two blocks
        {9599, u""},
        {9689, u""},
        {0, u""},
        {-1001, u""},
        {INT_MAX, u""},
        {INT_MIN, u""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(aff(c.id), c.texte) << c.id;
}

// The language value starts at 0, is stored as given, and Aff returns the same texts after it
// changes.
TEST_F(MirResFR, LangueIsKeptAndChangesNoText) {
    std::int16_t langue = -1;
    ASSERT_EQ(m_objet->getLangue(&langue), Ok);
    EXPECT_EQ(langue, 0);
    ASSERT_EQ(m_objet->putLangue(5), Ok);
    ASSERT_EQ(m_objet->getLangue(&langue), Ok);
    EXPECT_EQ(langue, 5);
    EXPECT_EQ(aff(1001), u"Stellax");
    EXPECT_EQ(aff(4002), u"Quitter");

    // A second object reads 0 while the first holds 5, so the value lives in each object, not in
    // the library.
    Ref<IMirRes1> autre;
    ASSERT_EQ(m_composants.creer(mirres::ProgIdMirResFR, mirres::IidMirRes1, autre), Ok);
    ASSERT_EQ(autre->getLangue(&langue), Ok);
    EXPECT_EQ(langue, 0); // every creation starts afresh
    EXPECT_EQ(m_objet->getLangue(nullptr), PointeurInvalide);
}

// The dispatch interface comes back at the object's own address, so one object answers for both
// interfaces. Names are matched without regard to case ("aff", "LANGUE"), an int16 id is accepted
// where Aff takes an int32, and a missing text still comes back as a string variant.
TEST_F(MirResFR, LateBindingByNameConvertsIntegerVariants) {
    Ref<Repartiteur> objet;
    ASSERT_EQ(m_objet.interroger(IidRepartiteur, objet), Ok);
    EXPECT_EQ(static_cast<void*>(objet.get()), static_cast<void*>(m_objet.get()));

    Variant r;
    ASSERT_EQ(appelerParNom(*objet, "Aff", AppelMethode, {Variant(std::int16_t{1001})}, &r), Ok);
    EXPECT_EQ(r.texte(), u"Stellax");
    ASSERT_EQ(
        appelerParNom(*objet, "aff", AppelMethode | AppelLirePropriete, {Variant(std::int32_t{4000})}, &r),
        Ok);
    EXPECT_EQ(r.texte(), u"Outils");
    ASSERT_EQ(appelerParNom(*objet, "Aff", AppelMethode, {Variant(std::int32_t{9689})}, &r), Ok);
    EXPECT_EQ(r.type(), TypeVariant::Chaine);
    EXPECT_EQ(r.texte(), u"");

    // Written as an int32 variant, read back as an int16 one.
    ASSERT_EQ(appelerParNom(*objet, "Langue", AppelEcrirePropriete, {Variant(std::int32_t{5})}, nullptr), Ok);
    ASSERT_EQ(appelerParNom(*objet, "LANGUE", AppelLirePropriete, {}, &r), Ok);
    EXPECT_EQ(r.type(), TypeVariant::Entier16);
    EXPECT_EQ(r.entier16(), 5);

    std::int32_t ids[2] = {};
    const std::string_view noms[2] = {"Langue", "Aff"};
    ASSERT_EQ(objet->idsDesNoms(noms, 2, ids), Ok);
    EXPECT_EQ(ids[0], 0x68030000);
    EXPECT_EQ(ids[1], 0x60030001);

    // Each case first resolves the name, then invokes with the given kind of call and arguments,
    // with no result wanted.
    const struct {
        const char* nom;
        std::uint16_t genre;
        std::vector<Variant> args;
        HRes attendu;
    } erreurs[] = {
        {"Affiche", AppelMethode, {Variant(std::int32_t{1001})}, NomInconnu},
        {"Aff", AppelMethode, {}, NombreArguments},
        {"Aff", AppelMethode, {Variant(std::int32_t{1}), Variant(std::int32_t{2})}, NombreArguments},
        {"Aff", AppelMethode, {Variant(std::u16string_view(u"mille"))}, TypeIncompatible},
        {"Aff", AppelEcrirePropriete, {Variant(std::int32_t{1001})}, MembreInconnu},
        {"Langue", AppelEcrirePropriete, {Variant(std::int32_t{70000})}, Debordement},
    };
    for (const auto& e : erreurs) {
        std::int32_t id = -1;
        std::string_view nom = e.nom;
        const HRes h = objet->idsDesNoms(&nom, 1, &id);
        // The invoke runs only when the name lookup succeeded, so "Affiche" is judged by the code
        // idsDesNoms returns, NomInconnu.
        EXPECT_EQ(echoue(h) ? h
                            : objet->invoquer(id, e.genre, e.args.data(),
                                              static_cast<std::uint32_t>(e.args.size()), nullptr),
                  e.attendu)
            << e.nom;
    }
    // 70000 is above the int16 maximum of 32767, so that put gave Debordement and the stored value
    // is still 5.
    ASSERT_EQ(appelerParNom(*objet, "Langue", AppelLirePropriete, {}, &r), Ok);
    EXPECT_EQ(r.entier16(), 5); // the refused put changed nothing
}

// The dispatch interface's type information, index 0, names its interface and flags; the type
// library is then found by its library id and the version string "1.0".
TEST_F(MirResFR, CarriesItsTypeInformation) {
    Ref<Repartiteur> objet;
    ASSERT_EQ(m_objet.interroger(IidRepartiteur, objet), Ok);
    const DescriptionInterface* info = nullptr;
    ASSERT_EQ(objet->infoType(0, &info), Ok);
    EXPECT_EQ(info->nom, "_MirRes1");
    EXPECT_EQ(info->iid, mirres::IidMirRes1);
    EXPECT_EQ(info->drapeaux,
              InterfaceCachee | InterfaceDouble | InterfaceNonExtensible | InterfaceAutomation);

    // The registered type library is found again through the registry.
    const BibliothequeTypes* types = nullptr;
    ASSERT_EQ(m_composants.bibliothequeTypes(mirres::LibidMirResFR, "1.0", &types), Ok);
    EXPECT_EQ(types->nom, "MirResFR");
    EXPECT_EQ(types->lcid, 1033u);
    EXPECT_EQ(types->versionMajeure, 1);
    EXPECT_EQ(types->versionMineure, 0);
    EXPECT_EQ(types->importe, "STDOLE2.TLB");
    ASSERT_EQ(types->classes.size(), 1u);
    EXPECT_EQ(types->classes[0].nom, "MirRes1");
    EXPECT_EQ(types->classes[0].clsid, mirres::ClsidMirRes1);
    EXPECT_TRUE(types->classes[0].creable);
    EXPECT_EQ(types->classes[0].interfaceParDefaut->iid, mirres::IidMirRes1);
    // The library also exports the self-registration symbol that the tool looks for.
    EXPECT_TRUE(dlsym(bibliotheque(), SymboleAutoEnregistrement));
}

// Asking for the factory interface fails and resets the out pointer to null; asking for the base
// interface returns the object's own address.
TEST_F(MirResFR, AnswersOnlyForItsOwnInterfaces) {
    void* p = nullptr;
    EXPECT_EQ(m_objet->interroger(IidFabriqueClasse, &p), InterfaceInconnue);
    EXPECT_EQ(p, nullptr);
    Ref<Inconnu> inconnu;
    ASSERT_EQ(m_objet.interroger(IidInconnu, inconnu), Ok);
    EXPECT_EQ(static_cast<void*>(inconnu.get()), static_cast<void*>(m_objet.get()));

    // The class object is handed out only for the library's own class id; passing the interface id
    // as a class id gives ClasseIndisponible.
    const auto obtenir = pointEntree<FnObtenirObjetClasse>(SymboleObtenirObjetClasse);
    const Guid autreClasse = mirres::IidMirRes1;
    EXPECT_EQ(obtenir(&autreClasse, &IidFabriqueClasse, &p), ClasseIndisponible);
    Ref<FabriqueClasse> fabrique;
    ASSERT_EQ(obtenir(&mirres::ClsidMirRes1, &IidFabriqueClasse, fabrique.sortie()), Ok);
    Ref<Inconnu> agrege;
    // The factory refuses an outer object and an interface it does not make, and leaves the out
    // pointer null.
    EXPECT_EQ(fabrique->creerInstance(m_objet.get(), IidInconnu, agrege.sortie()), AgregationRefusee);
    EXPECT_EQ(fabrique->creerInstance(nullptr, IidFabriqueClasse, agrege.sortie()), InterfaceInconnue);
    EXPECT_FALSE(agrege);
}

// The library may be unloaded only when no object, held factory or factory lock is alive. Traced:
// the fixture's object gives Faux, releasing it gives Ok, a held factory gives Faux, a lock after
// releasing the factory still gives Faux, and an object made after unlocking keeps Faux until it
// is released.
TEST_F(MirResFR, CanUnloadOnlyWithoutObjectsOrLocks) {
    const auto peutDecharger = pointEntree<FnPeutDecharger>(SymbolePeutDecharger);
    const auto obtenir = pointEntree<FnObtenirObjetClasse>(SymboleObtenirObjetClasse);
    EXPECT_EQ(peutDecharger(), Faux); // the fixture's object
    m_objet.reinitialiser();
    EXPECT_EQ(peutDecharger(), Ok);

    Ref<FabriqueClasse> fabrique;
    ASSERT_EQ(obtenir(&mirres::ClsidMirRes1, &IidFabriqueClasse, fabrique.sortie()), Ok);
    EXPECT_EQ(peutDecharger(), Faux); // a held factory can still make objects
    ASSERT_EQ(fabrique->verrouiller(true), Ok);
    fabrique.reinitialiser();
    EXPECT_EQ(peutDecharger(), Faux); // the lock alone keeps it
    Ref<Inconnu> objet;
    ASSERT_EQ(obtenir(&mirres::ClsidMirRes1, &IidFabriqueClasse, fabrique.sortie()), Ok);
    ASSERT_EQ(fabrique->creerInstance(nullptr, IidInconnu, objet.sortie()), Ok);
    ASSERT_EQ(fabrique->verrouiller(false), Ok);
    fabrique.reinitialiser();
    EXPECT_EQ(peutDecharger(), Faux); // the object
    objet.reinitialiser();
    EXPECT_EQ(peutDecharger(), Ok);
}

// Registering twice leaves the same keys as once, and creer finds the ProgId whatever its case
// ("mirresfr.mirres1"). After -u all four key trees are gone and creation by ProgId fails with
// ProgIdInconnu.
TEST(MirResFREnregistrement, RegistersAndUnregistersThroughTheTool) {
    Registre registre(Registre::fichierUtilisateur());
    const std::string clsid = mirres::ClsidMirRes1.texte();
    const std::string cleServeur = "HKEY_CLASSES_ROOT\\CLSID\\" + clsid + "\\InprocServer32";

    ASSERT_EQ(enregistre(""), 0);
    ASSERT_EQ(enregistre(""), 0); // twice is the same as once
    EXPECT_EQ(registre.lireValeur("HKEY_CLASSES_ROOT\\MirResFR.MirRes1\\CLSID", ""), clsid);
    EXPECT_EQ(registre.lireValeur(cleServeur, ""), NUM_MIRRESFR);
    EXPECT_EQ(registre.lireValeur(cleServeur, "ThreadingModel"), "Apartment");
    EXPECT_EQ(registre.lireValeur("HKEY_CLASSES_ROOT\\Interface\\" + mirres::IidMirRes1.texte(), ""),
              "_MirRes1");
    EXPECT_EQ(registre.lireValeur(
                  "HKEY_CLASSES_ROOT\\TypeLib\\" + mirres::LibidMirResFR.texte() + "\\1.0\\409\\linux", ""),
              NUM_MIRRESFR);
    {
        Composants composants(registre);
        Ref<IMirRes1> objet;
        EXPECT_EQ(composants.creer("mirresfr.mirres1", mirres::IidMirRes1, objet), Ok);
    }

    ASSERT_EQ(enregistre("-u"), 0);
    for (const std::string& cle :
         {std::string("HKEY_CLASSES_ROOT\\MirResFR.MirRes1"), "HKEY_CLASSES_ROOT\\CLSID\\" + clsid,
          "HKEY_CLASSES_ROOT\\Interface\\" + mirres::IidMirRes1.texte(),
          "HKEY_CLASSES_ROOT\\TypeLib\\" + mirres::LibidMirResFR.texte()})
        EXPECT_FALSE(registre.cleExiste(cle)) << cle;
    Composants composants(registre);
    Ref<IMirRes1> objet;
    EXPECT_EQ(composants.creer(mirres::ProgIdMirResFR, mirres::IidMirRes1, objet), ProgIdInconnu);
    EXPECT_FALSE(objet);

    // The tool refuses what it cannot register, and says so in its exit status.
    EXPECT_NE(std::system((std::string(NUM_ENREGISTRE) + " -s /nulle/part/MirResXX.so 2>/dev/null").c_str()),
              0);
    // The tool's own executable is given as the library: an existing file that still cannot be
    // registered.
    EXPECT_NE(std::system((std::string(NUM_ENREGISTRE) + " -s " + NUM_ENREGISTRE + " 2>/dev/null").c_str()),
              0);
    // With --avertir an unknown path still exits with 0.
    EXPECT_EQ(std::system((std::string(NUM_ENREGISTRE) + " --avertir /nulle/part.so 2>/dev/null").c_str()),
              0);

    // A pipe in place of the registry store is never read, so it cannot hold the tool: it ends, saying
    // it failed, and leaves the pipe as it was.
    const std::string config = numtest::makeTempDir("config");
    // XDG_CONFIG_HOME, set on the command below, sends the tool's registry store into this
    // temporary folder.
    std::filesystem::create_directories(config + "numerologie");
    // The user's own folder (0700): an open one would not be used at all.
    std::filesystem::permissions(config + "numerologie", std::filesystem::perms::owner_all);
    const std::string tube = config + "numerologie/registre.ini";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    // timeout 20 bounds the run: a tool blocked opening the pipe would be ended by the timeout
    // rather than hang the test.
    const int etat = std::system(("XDG_CONFIG_HOME='" + config + "' timeout 20 " + NUM_ENREGISTRE + " -s '" +
                                  NUM_MIRRESFR + "' 2>/dev/null")
                                     .c_str());
    // WEXITSTATUS means something only after a normal exit.
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_NE(WEXITSTATUS(etat), 124); // not ended by the timeout
    EXPECT_NE(WEXITSTATUS(etat), 0);
    EXPECT_EQ(std::filesystem::status(tube).type(), std::filesystem::file_type::fifo);
}

// The loader keeps a library while something of it is alive and lets it go afterwards. A copy of the
// library under another path shows whether that copy is still loaded.
TEST(MirResFRChargement, StaysLoadedWhileAnObjectLives) {
    // The copy is registered in place of the build's library, so creer loads the copy, and its own
    // path tells whether it is still mapped.
    const std::string copie = numtest::makeTempDir("copie") + "MirResFR.so";
    ASSERT_EQ(std::system(("cp '" + std::string(NUM_MIRRESFR) + "' '" + copie + "'").c_str()), 0);
    ASSERT_EQ(std::system((std::string(NUM_ENREGISTRE) + " -s '" + copie + "'").c_str()), 0);
    // With RTLD_NOLOAD, dlopen returns a handle only when the library is already loaded and never
    // loads it; dlclose gives back the reference that success added, so the check itself keeps
    // nothing loaded.
    const auto chargee = [&] {
        void* p = dlopen(copie.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (p) dlclose(p);
        return p != nullptr;
    };
    Registre registre(Registre::fichierUtilisateur());
    Composants composants(registre);
    Ref<IMirRes1> objet;
    ASSERT_EQ(composants.creer(mirres::ProgIdMirResFR, mirres::IidMirRes1, objet), Ok);
    EXPECT_TRUE(chargee());
    // Asked to unload while an object lives, the component layer keeps the library, and the object
    // still answers afterwards.
    composants.dechargerInutilisees();
    EXPECT_TRUE(chargee());
    ChaineB texte;
    EXPECT_EQ(objet->Aff(1002, texte.adresse()), Ok);
    EXPECT_EQ(texte.vue(), u"Novalux");
    objet.reinitialiser();
    composants.dechargerInutilisees();
    EXPECT_FALSE(chargee());
    // Loaded again on demand.
    ASSERT_EQ(composants.creer(mirres::ProgIdMirResFR, mirres::IidMirRes1, objet), Ok);
    EXPECT_TRUE(chargee());
    objet.reinitialiser();
    // Registers the build's library again so the registry no longer points at the temporary copy
    // for tests that run after this one.
    ASSERT_EQ(enregistre(""), 0); // back to the library of the build
}
