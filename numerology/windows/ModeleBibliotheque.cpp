/*
 * Table model over the library's chart files, in arrival order. Each row is a FicheBibliotheque,
 * and m_lignes maps its path to its row. integre replaces listed paths in place and appends new
 * ones in one insertion. retire and retireDossier collect row numbers and hand them to
 * retireLignes, which removes them and rebuilds the map. data serves two shapes of row: readable
 * charts show their numbers, unreadable files show name, folder and date. RoleTri gives the view a
 * sortable value per column.
 */
#include "windows/ModeleBibliotheque.h"

#include <QBrush>
#include <QDateTime>
#include <QPalette>
#include <algorithm>

namespace num {
namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Zero-padded: day 5, month 3, year 987 gives "05/03/0987".
QString dateNaissance(const FicheTheme& t) {
    return QStringLiteral("%1/%2/%3")
        .arg(t.JourNaiss, 2, 10, QLatin1Char('0'))
        .arg(t.MoisNaiss, 2, 10, QLatin1Char('0'))
        .arg(t.AnneeNaiss, 4, 10, QLatin1Char('0'));
}

QDateTime modification(const FicheBibliotheque& f) {
    // Dividing by a million to get milliseconds means the stored time counts nanoseconds since the
    // epoch.
    return QDateTime::fromMSecsSinceEpoch(f.empreinte.modification / 1000000);
}

} // namespace

ModeleBibliotheque::ModeleBibliotheque(int annee, QObject* parent)
    : QAbstractTableModel(parent), m_annee(annee) {}

int ModeleBibliotheque::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_fiches.size());
}

int ModeleBibliotheque::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NbColonnes;
}

QVariant ModeleBibliotheque::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case ColNom:
        return QStringLiteral("Nom");
    case ColGenre:
        return QStringLiteral("Genre");
    case ColNaissance:
        return QStringLiteral("Naissance");
    case ColAge:
        return QStringLiteral("Âge");
    case ColCheminDeVie:
        return QStringLiteral("Chemin de Vie");
    case ColExpression:
        return QStringLiteral("Expression");
    case ColIntime:
        return QStringLiteral("Intime");
    case ColAnneePerso:
        return QStringLiteral("Année Personnelle %1").arg(m_annee);
    case ColDossier:
        return QStringLiteral("Dossier");
    case ColModifie:
        return QStringLiteral("Modifié le");
    default:
        return {};
    }
}

QVariant ModeleBibliotheque::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value, not an out-of-range read.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const FicheBibliotheque& f = fiche(index.row());
    const FicheTheme& t = f.fiche;
    const int col = index.column();
    if (role == Qt::ForegroundRole)
        return f.lisible ? QVariant() : QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
    if (role == Qt::ToolTipRole) return f.lisible ? qs(f.chemin) : qs(f.chemin + " : " + f.raison);
    // Age, the three numbers and the personal year are right-aligned: the columns between ColAge
    // and ColAnneePerso.
    if (role == Qt::TextAlignmentRole && col >= ColAge && col <= ColAnneePerso)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == RoleTri) {
        switch (col) {
        case ColNom:
            return qs(f.recherche);
        case ColGenre:
            return f.lisible ? qs(TexteGenre(t.Genre)) : qs(f.raison);
        case ColNaissance:
            // Birth dates sort as one integer: 12/05/1960 gives 19600512. Unreadable rows give 0.
            return f.lisible ? t.AnneeNaiss * 10000 + t.MoisNaiss * 100 + t.JourNaiss : 0;
        case ColModifie:
            return static_cast<qlonglong>(f.empreinte.modification);
        case ColDossier:
            return qs(f.dossier);
        default:
            break;
        }
    }
    // Sort roles for the other columns fall through to the displayed values below.
    if (role != Qt::DisplayRole && role != RoleTri) return {};
    if (!f.lisible) {
        switch (col) {
        case ColNom:
            return qs(f.fichier);
        case ColGenre:
            // The reason, too long for the column, is the row's tool tip.
            return role == RoleTri ? qs(f.raison) : QStringLiteral("illisible");
        case ColDossier:
            return qs(f.dossier);
        case ColModifie:
            return modification(f).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            // Empty cells of unreadable rows sort as 0, so they group with the lowest numbers.
            return role == RoleTri ? QVariant(0) : QVariant();
        }
    }
    switch (col) {
    case ColNom:
        return qs(f.nom);
    case ColGenre:
        return qs(TexteGenre(t.Genre));
    case ColNaissance:
        return dateNaissance(t);
    case ColAge:
        return f.age;
    case ColCheminDeVie:
        return f.cv;
    case ColExpression:
        return f.expression;
    case ColIntime:
        return f.intime;
    case ColAnneePerso:
        return f.ap;
    case ColDossier:
        return qs(f.dossier);
    case ColModifie:
        return modification(f).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    default:
        return {};
    }
}

// Known paths overwrite their row and signal a change across all columns. New paths are gathered
// first so that the view sees a single insertion at the end.
void ModeleBibliotheque::integre(std::vector<FicheBibliotheque>&& fiches) {
    std::vector<FicheBibliotheque> nouvelles;
    for (FicheBibliotheque& f : fiches) {
        const auto it = m_lignes.find(f.chemin);
        if (it == m_lignes.end()) {
            nouvelles.push_back(std::move(f));
            continue;
        }
        m_fiches[static_cast<std::size_t>(it->second)] = std::move(f);
        emit dataChanged(index(it->second, 0), index(it->second, NbColonnes - 1));
    }
    if (nouvelles.empty()) return;
    const int debut = rowCount();
    // Rows debut to debut+n-1 are announced before the vector grows, as the model API requires.
    beginInsertRows({}, debut, debut + static_cast<int>(nouvelles.size()) - 1);
    for (FicheBibliotheque& f : nouvelles) {
        m_lignes.emplace(f.chemin, static_cast<int>(m_fiches.size()));
        m_fiches.push_back(std::move(f));
    }
    endInsertRows();
}

int ModeleBibliotheque::ligneDe(const std::string& chemin) const {
    const auto it = m_lignes.find(chemin);
    return it == m_lignes.end() ? -1 : it->second;
}

int ModeleBibliotheque::nbIllisibles() const {
    // Counts over every row each call.
    return static_cast<int>(std::count_if(m_fiches.begin(), m_fiches.end(),
                                          [](const FicheBibliotheque& f) { return !f.lisible; }));
}

void ModeleBibliotheque::retire(const std::vector<std::string>& chemins) {
    std::vector<int> lignes;
    for (const std::string& c : chemins)
        if (const int l = ligneDe(c); l >= 0) lignes.push_back(l);
    retireLignes(std::move(lignes));
}

void ModeleBibliotheque::retireDossier(const std::string& dossier) {
    std::vector<int> lignes;
    for (std::size_t i = 0; i < m_fiches.size(); ++i)
        if (m_fiches[i].dossier == dossier) lignes.push_back(static_cast<int>(i));
    retireLignes(std::move(lignes));
}

// Example: rows {7, 2, 4, 3} sort to {2, 3, 4, 7}. Row 7 goes first, then 2 to 4 in one removal.
void ModeleBibliotheque::retireLignes(std::vector<int> lignes) {
    if (lignes.empty()) return;
    std::sort(lignes.begin(), lignes.end());
    // Runs of neighbouring rows go in one step, from the end so that the earlier rows keep their number.
    std::size_t fin = lignes.size();
    while (fin > 0) {
        std::size_t debut = fin - 1;
        while (debut > 0 && lignes[debut - 1] == lignes[debut] - 1)
            --debut;
        const int premiere = lignes[debut], derniere = lignes[fin - 1];
        beginRemoveRows({}, premiere, derniere);
        m_fiches.erase(m_fiches.begin() + premiere, m_fiches.begin() + derniere + 1);
        endRemoveRows();
        fin = debut;
    }
    // Rows after a removed run moved down, so the whole path index is rebuilt from the vector.
    m_lignes.clear();
    for (std::size_t i = 0; i < m_fiches.size(); ++i)
        m_lignes.emplace(m_fiches[i].chemin, static_cast<int>(i));
}

} // namespace num
