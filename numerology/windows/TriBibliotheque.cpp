/*
 * Sits between the library model and its view. It filters rows with FiltreBibliotheque, sorts on
 * RoleTri with unreadable files after readable ones, and appends matched hidden given names to the
 * name column. Rows are looked up through m_modele by source row, so the source must stay the
 * model given to the constructor.
 */
#include "windows/TriBibliotheque.h"

#include "windows/ModeleBibliotheque.h"

namespace num {

TriBibliotheque::TriBibliotheque(ModeleBibliotheque& modele, QObject* parent)
    : QSortFilterProxyModel(parent), m_modele(modele) {
    setSourceModel(&modele);
    setSortRole(ModeleBibliotheque::RoleTri);
    // Rows re-sort and re-filter as the source model changes.
    setDynamicSortFilter(true);
}

void TriBibliotheque::setFiltre(const QString& texte) {
    m_filtre = FiltreBibliotheque(texte.toStdString());
    // The name column of every shown row is declared changed, because the names data appends
    // depend on the filter, even for rows that stayed.
    invalidateRowsFilter();
    if (rowCount() > 0)
        emit dataChanged(index(0, ModeleBibliotheque::ColNom), index(rowCount() - 1, ModeleBibliotheque::ColNom),
                         {Qt::DisplayRole});
}

QVariant TriBibliotheque::data(const QModelIndex& index, int role) const {
    QVariant v = QSortFilterProxyModel::data(index, role);
    if (role != Qt::DisplayRole || index.column() != ModeleBibliotheque::ColNom || m_filtre.vide()) return v;
    // For example, "Dupont" with hidden names "Anne" and "Marie" shows "Dupont (Anne, Marie)".
    const std::vector<std::string> caches = m_filtre.nomsCaches(fiche(index));
    if (caches.empty()) return v;
    QStringList noms;
    for (const std::string& n : caches)
        noms.push_back(QString::fromStdString(n));
    return v.toString() + QStringLiteral(" (") + noms.join(QStringLiteral(", ")) + QLatin1Char(')');
}

const FicheBibliotheque& TriBibliotheque::fiche(const QModelIndex& index) const {
    // Maps to the source first, since proxy and model row numbers differ.
    return m_modele.fiche(mapToSource(index).row());
}

bool TriBibliotheque::filterAcceptsRow(int ligne, const QModelIndex&) const {
    // Receives a source row, so the model is indexed directly; the parent is ignored.
    return m_filtre.accepte(m_modele.fiche(ligne));
}

bool TriBibliotheque::lessThan(const QModelIndex& gauche, const QModelIndex& droite) const {
    const FicheBibliotheque& a = m_modele.fiche(gauche.row());
    const FicheBibliotheque& b = m_modele.fiche(droite.row());
    // A descending order reverses this comparison: the files that are no chart stay last either way.
    if (a.lisible != b.lisible) return sortOrder() == Qt::AscendingOrder ? a.lisible : !a.lisible;
    const QVariant va = gauche.data(ModeleBibliotheque::RoleTri),
                   vb = droite.data(ModeleBibliotheque::RoleTri);
    // Keys that cannot be compared fall through to the name and path tie-breaks, as equal keys do.
    const QPartialOrdering o = QVariant::compare(va, vb);
    if (o == QPartialOrdering::Less) return true;
    if (o == QPartialOrdering::Greater) return false;
    // Equal keys: by name, then by path, so that the order never depends on the order of arrival.
    if (a.recherche != b.recherche) return a.recherche < b.recherche;
    return a.chemin < b.chemin;
}

} // namespace num
