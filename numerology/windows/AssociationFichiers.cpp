/*
 * Registers the chart file type in two places. The first is registry keys under SOFTWARE\Classes,
 * written through plat::Registre. The second is a desktop association built from a single fixed
 * description and handed to plat::AssociationBureau, either to install it or to remove user
 * copies. The registry part writes only under keys whose default value reads empty, so an existing
 * entry is left alone.
 */
#include "AssociationFichiers.h"

#include "files/EtatAppli.h"
#include "platform/AssociationBureau.h"

#include <QFile>

namespace num {

void AssociationFichiers::AssocieExtension(const std::string& extension, const std::string& classe,
                                           const std::string& dossierAppli, const std::string& programme) {
    using plat::Registre;
    const std::string racine = "SOFTWARE\\Classes";
    int32_t etat = 0;
    Registre::Cle cle = 0;

    const std::string k1 = racine + "\\" + extension;
    // An empty default value, whether the key is missing or blank, allows the write. An existing
    // mapping to another class stays as it is.
    if (m_registre.LitValeurRegistre(Registre::RacineMachine, k1, "", etat).empty()) {
        if (m_registre.creeCle(Registre::RacineMachine, k1, cle) == Registre::RegOk) {
            m_registre.ecritValeur(cle, "", classe);
            m_registre.fermeCle(cle);
        }
    }

    const std::string k2 = racine + "\\" + classe;
    if (!m_registre.LitValeurRegistre(Registre::RacineMachine, k2, "", etat).empty()) return;
    if (m_registre.creeCle(Registre::RacineMachine, k2, cle) != Registre::RegOk) return;
    m_registre.ecritValeur(cle, "", std::string(TitreAppli) + " ");
    Registre::Cle shell = 0;
    Registre::Cle open = 0;
    Registre::Cle commande = 0;
    // The && chain stops at the first key that fails to be created. The keys not reached stay 0,
    // and the command is written only when all three exist.
    const bool tout = m_registre.creeCle(cle, "shell", shell) == Registre::RegOk &&
                      m_registre.creeCle(shell, "open", open) == Registre::RegOk &&
                      m_registre.creeCle(open, "command", commande) == Registre::RegOk;
    if (tout) m_registre.ecritValeur(commande, "", dossierAppli + programme + " %1");
    // Keys are closed innermost first, and any key left at 0 by a failed creation is skipped.
    for (const Registre::Cle c : {commande, open, shell, cle}) {
        if (c) m_registre.fermeCle(c);
    }
}

namespace {

plat::AssociationBureau::Description description(const std::string& cheminProgramme, bool miseAJourBases) {
    plat::AssociationBureau::Description d;
    d.typeMime = AssociationFichiers::TypeMime;
    d.extension = ".num";
    d.commentaire = "Thème numérologique";
    d.commentaireEn = "Numerology chart";
    d.nomBureau = "numerolar";
    d.nomAppli = TitreAppli;
    d.nomGenerique = AssociationFichiers::NomGenerique;
    d.motsCles = AssociationFichiers::MotsCles;
    d.categories = AssociationFichiers::Categories;
    d.classeFenetre = "Num2";
    d.programme = cheminProgramme;
    // The icon is read from the Qt resources. If it cannot be opened, iconeSvg stays empty and the
    // rest of the description is still used.
    QFile icone(QStringLiteral(":/numerolar.svg"));
    if (icone.open(QIODevice::ReadOnly)) d.iconeSvg = icone.readAll().toStdString();
    d.miseAJourBases = miseAJourBases;
    return d;
}

} // namespace

bool AssociationFichiers::associeBureau(const std::string& cheminProgramme, bool miseAJourBases) {
    return plat::AssociationBureau::installe(description(cheminProgramme, miseAJourBases));
}

void AssociationFichiers::retireCopiesBureau(const std::string& cheminProgramme) {
    plat::AssociationBureau::retireCopiesSiSysteme(description(cheminProgramme, false));
}

} // namespace num
