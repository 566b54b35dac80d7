#!/usr/bin/env python3
"""Checks of the French of the text bases and the course, run on the sources.

  langue.py epicene SOURCES...              no word agreed with the reader in one gender
  langue.py epicene-cas CASES               the agreement check on sentences marked + or -
  langue.py grammaire EXCEPTIONS SOURCES... no fault of grammalecte-cli outside the exceptions
  langue.py repetes SOURCES...              no paragraph of more than 12 words twice in a family

A folder given as a source stands for its .txt files. Exit code 0 when the sources pass.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, "/usr/lib/python3/dist-packages")

# ---------------------------------------------------------------------------------------------
# Prose of the sources

# Data files with no prose to read: the persons of the examples are numbers and names.
SANS_PROSE = {"exemples.txt", "cles.txt"}

# Sample values for the place-holders, so that a sentence reads as the client reads it.
VALEURS = {"01": "32", "02": "35", "T1": "Claire Martin", "T2": "Paul Martin", "61": "Martin",
           "62": "Durand", "09": "2 et 8", "10": "CM", "16": "E", "17": "A", "50": "A", "51": "E",
           "LE": "le 13 décembre 2026", "AA": "", "NE": "", "JJ": "", "52": "mai 2027",
           "55": "13 mai 2027", "46": "la maison 7", "47": "la maison 8",
           "19": "de même nature", "20": "de même nature", "21": "de même nature"}


def valeur(m):
    return VALEURS.get(m.group(1), "7")


def nettoie(texte):
    texte = re.sub(r"\|([0-9]{2}|LE|AA|T1|T2|NE|JJ)", valeur, texte)
    texte = texte.replace("<CR>", " ")
    texte = re.sub(r"\\([*_|\\])", lambda m: {"*": "\x01", "_": "\x02", "|": "\x03", "\\": "\x04"}[m.group(1)],
                   texte)
    texte = texte.replace("**", "").replace("__", "").replace("*", "")
    texte = texte.translate({1: "*", 2: "_", 3: "|", 4: "\\"})
    return re.sub(r"\s+", " ", texte).strip()


def sources(args):
    for a in args:
        if os.path.isdir(a):
            for f in sorted(os.listdir(a)):
                if f.endswith(".txt") and f not in SANS_PROSE:
                    yield os.path.join(a, f)
        else:
            yield a


def paragraphes(chemin):
    """(line, key, text) for each paragraph of prose of a source file."""
    images = os.path.basename(chemin) == "images.txt"
    cle = None
    courant, debut = [], 0
    courant_exemple = False
    with open(chemin, encoding="utf-8-sig") as f:
        lignes = f.read().split("\n")

    def fin():
        nonlocal courant
        if courant and cle is not None:
            texte = nettoie(" ".join(courant))
            if texte:
                yield debut, cle, texte
        courant = []

    for n, ligne in enumerate(lignes, 1):
        ligne = ligne.rstrip("\r")
        if ligne.startswith("//"):
            continue
        if ligne.startswith("@@ "):
            yield from fin()
            cle = ligne[3:].strip()
            continue
        if images:
            m = re.match(r"(titre|texte|note) (.*)", ligne)
            if m and cle is not None:
                yield n, cle, nettoie(m.group(2))
            continue
        seul = re.match(r"(#+ |- |---$)", ligne)
        exemple = ligne.startswith(">")
        if not ligne.strip() or ligne == "~~" or seul or (exemple and courant and not courant_exemple):
            yield from fin()
        if not ligne.strip() or ligne == "~~" or ligne == "---":
            continue
        if seul:
            if cle is not None:
                yield n, cle, nettoie(ligne[len(seul.group(1)):])
            continue
        if not courant:
            debut = n
            courant_exemple = exemple
        courant.append(ligne[1:].strip() if exemple else ligne.rstrip("\\").strip())
    yield from fin()


# ---------------------------------------------------------------------------------------------
# Agreement with the reader

MOT = re.compile(r"[A-Za-zÀ-ÖØ-öø-ÿŒœÆæ]+(?:-[A-Za-zÀ-ÖØ-öø-ÿŒœÆæ]+)*|[^\sA-Za-zÀ-ÖØ-öø-ÿŒœÆæ]")


def mots(texte):
    # "qu'il", "l'autre": the elided word and what follows are two words.
    return [m.lower() for m in MOT.findall(texte.replace("’", "'")) if m != "'"]


class Lexique:
    def __init__(self):
        try:
            from grammalecte.graphspell import SpellChecker
        except ImportError:
            raise SystemExit("lexique de grammalecte introuvable (paquet python3-grammalecte)")
        self.sc = SpellChecker("fr")
        self.cache = {}

    def morph(self, mot):
        if mot not in self.cache:
            self.cache[mot] = self.sc.getMorph(mot) or []
        return self.cache[mot]

    def genre_seul(self, mot, classes=(":A", ":Q")):
        """'m' or 'f' when every adjective or participle reading of the word has one gender."""
        lectures = [m for m in self.morph(mot) if any(c in m for c in classes)]
        if not lectures or any(":e" in m for m in lectures):
            return None
        genres = {g for m in lectures for g in (":m", ":f") if g in m}
        return "".join(sorted(genres)) or None

    def est_adverbe(self, mot):
        ms = self.morph(mot)
        return bool(ms) and all(":W" in m for m in ms)

    def est_nom(self, mot):
        return any(":N" in m for m in self.morph(mot))

    def nom_a_deux_genres(self, mot):
        """A noun whose gender follows the person (un meneur / une meneuse, un partenaire / une)."""
        ms = [m for m in self.morph(mot) if ":N" in m]
        if any(":e" in m or ":A" in m for m in ms):
            return True
        lemmes = {m.split("/")[0] for m in ms}
        for autre in feminins(mot):
            if any(m.split("/")[0] in lemmes and ":N" in m for m in self.morph(autre)):
                return True
        return False


def feminins(mot):
    formes = [mot + "e", mot + "ne", mot + "le", mot + "te"]
    for fin, f in (("eur", "euse"), ("teur", "trice"), ("er", "ère"), ("ier", "ière"), ("f", "ve"),
                   ("x", "se"), ("e", "esse"), ("euse", "eur"), ("rice", "eur"), ("ère", "er"),
                   ("ve", "f"), ("e", "")):
        if mot.endswith(fin):
            formes.append(mot[: len(mot) - len(fin)] + f)
    return formes


# Forms of "être" and of the verbs of state addressed to the reader (second person plural).
ETRE = {"êtes", "serez", "seriez", "étiez", "soyez", "fûtes"}
ETAT = {"restez", "resterez", "resteriez", "restiez", "devenez", "deviendrez", "deviendriez",
        "deveniez", "demeurez", "demeurerez", "semblez", "semblerez", "sembleriez", "sembliez",
        "paraissez", "paraîtrez", "paraîtriez", "paraissiez"}
INFINITIFS = {"être", "rester", "devenir", "demeurer", "sembler", "paraître"}
# After "vous vous": the reflexive verbs that take an attribute of the subject.
REFLECHIS = re.compile(r"(sent|montr|trouv|retrouv|découvr|révél|jug|croy|sav|voy|voul|veu|mett|"
                       r"rend|consid|dis|dites|affirm|pos|tien|ten|fai|f[ae]r)\w*$")
# Verbs whose object "vous" takes an attribute: "on vous dit froid", "cela vous rend fort".
ATTRIBUT_OBJET = re.compile(r"(rend|laiss|gard|tien|trouv|voi|voy|perç|perc|décri|dit|dis|cro|"
                            r"jug|imagin|sai|sav|sen|consid|veu|voudr|souhait|préf|aim|regard|"
                            r"décou|montr|dépei|présent|annonc|devin|sur|pren)\w*$")
# "vous" before these forms of "avoir" is the object, not the subject ("vous avez" is left out).
AVOIR = {"ai", "a", "ont", "avait", "avaient", "aura", "auront", "aurait", "auraient", "eu"}
COD_FIN = {",", ".", ";", ":", "!", "?", "et", "par", "dans", "pendant", "depuis", "jusqu", "lorsque", "quand"}
COORD = {",", "et", "ou", "mais", "voire", "puis", "ni"}
# Words skipped between a verb and its attribute.
PASSE = {"ne", "n", "pas", "plus", "jamais", "guère", "point", "si", "très", "trop", "bien", "peu",
         "un", "assez", "aussi", "moins", "tout", "toute", "tellement", "davantage", "comme", "vraiment",
         "souvent", "parfois", "toujours", "déjà", "encore", "alors", "donc", "enfin", "aujourd",
         "hui", "certes", "naturellement", "vite", "rarement"}
# A preposition ends the attribute: "vous restez en retrait".
PREPOSITIONS = {"en", "à", "au", "aux", "de", "d", "du", "des", "dans", "avec", "sur", "sous", "pour", "par",
                "chez", "entre", "vers", "face"}
# "d'emblée", "d'abord": adverbs, not the preposition that ends an attribute.
LOCUTIONS_D = {"emblée", "abord"}
# "vous en sortez grandi": the reader comes out of something changed.
SORTIR = re.compile(r"(res)?sort(ez|irez|iriez|iez)$")
DETERMINANTS = {"un": "m", "une": "f", "le": "m", "la": "f", "ce": "m", "cet": "m", "cette": "f",
                "du": "m"}


def signale(lex, toks, i, noms=False):
    """Words agreed with the reader from toks[i] on, after a verb that gives them an attribute."""
    trouves = []
    j = i
    while j < len(toks):
        t = toks[j]
        if t == "d" and j + 1 < len(toks) and toks[j + 1] in LOCUTIONS_D:
            j += 2
            continue
        if t in PREPOSITIONS and not (noms and t in ("de", "du")):
            return trouves
        if t in ("-", "'") or (t in PASSE and not (t == "un" and noms)) or (
                lex.est_adverbe(t) and not lex.genre_seul(t)):
            if t == "un" and j + 1 < len(toks) and toks[j + 1] == "peu":
                j += 2
                continue
            j += 1
            continue
        break
    if j >= len(toks):
        return trouves
    t = toks[j]
    if noms and t in ("celui", "celle"):
        return [t]
    if noms and t in ("de", "parmi") and j + 1 < len(toks) and toks[j + 1] in ("ceux", "celles"):
        return [toks[j + 1]]
    if noms and t in DETERMINANTS:
        k = j + 1
        while k < len(toks) and lex.genre_seul(toks[k]) and not lex.est_nom(toks[k]):
            k += 1
        if k < len(toks) and lex.est_nom(toks[k]) and lex.nom_a_deux_genres(toks[k]):
            return [t + " " + toks[k]]
        return trouves
    if lex.genre_seul(t):
        trouves.append(t)
    elif noms and lex.est_nom(t) and not lex.est_adverbe(t) and lex.nom_a_deux_genres(t) \
            and not any(":V" in m and ":Q" not in m or ":A" in m and ":e" in m for m in lex.morph(t)):
        # "vous êtes spectateur", "devenez acteur": a bare noun of two genders takes the reader's.
        return trouves + [t]
    elif not any(c in m for m in lex.morph(t) for c in (":A", ":Q")):
        return trouves
    # "patient et généreux", "sensible, attentif": each adjective of the list agrees.
    j += 1
    while j + 1 < len(toks) and toks[j] in COORD:
        k = j + 1
        while k < len(toks) and toks[k] in PASSE:
            k += 1
        if k < len(toks) and toks[k] not in DETERMINANTS \
                and any(c in m for m in lex.morph(toks[k]) for c in (":A", ":Q")):
            if lex.genre_seul(toks[k]):
                trouves.append(toks[k])
            j = k + 1
        else:
            break
    return trouves


def accords(lex, texte):
    """The words of a paragraph that agree with the reader in one gender."""
    trouves = []
    lecteur = any(m in ("vous", "votre", "vos") for m in mots(texte))
    for phrase in re.split(r"(?<=[.!?;:])\s+|«|»|—|\(|\)", texte):
        toks = mots(phrase)
        for i, t in enumerate(toks):
            avant = toks[max(0, i - 5):i]
            if t in ETRE or t in ETAT:
                trouves += signale(lex, toks, i + 1, noms=True)
            elif t == "été" and any(a in ("avez", "aurez", "auriez", "aviez") for a in avant[-3:]):
                trouves += signale(lex, toks, i + 1, noms=True)
            elif t in INFINITIFS and lecteur and sujet_lecteur(toks, i):
                trouves += signale(lex, toks, i + 1, noms=True)
            elif i >= 1 and toks[i - 1] == "vous" and REFLECHIS.match(t) and (
                    t.endswith("ez") or t.endswith("ir") or t.endswith("er") or t.endswith("re")) and (
                    i >= 2 and toks[i - 2] in ("vous", "ne", "à", "de", "sans", "pour")
                    or t.endswith("ir") or t.endswith("er") or t.endswith("re")):
                trouves += signale(lex, toks, i + 1)
            elif i >= 1 and toks[i - 1] == "vous" and ATTRIBUT_OBJET.match(t) and not t.endswith("ez") \
                    and i >= 2 and toks[i - 2] not in ("vous",):
                trouves += signale(lex, toks, i + 1)
            elif t in AVOIR and i >= 1 and toks[i - 1] == "vous" and i + 1 < len(toks) and (
                    i + 2 == len(toks) or toks[i + 2] in COD_FIN) and lex.genre_seul(toks[i + 1], (":Q",)) \
                    and not any(q in ("que", "qu") for q in avant):
                # "ceux qui vous ont aidé." : the participle agrees with "vous" placed before it.
                trouves.append(toks[i + 1])
            elif t in ("seul", "seule", "seuls", "seules") and i >= 1 and toks[i - 1] not in DETERMINANTS \
                    and not (lex.est_nom(toks[i - 1]) and not any(":V" in m for m in lex.morph(toks[i - 1]))) \
                    and toks[i - 1] not in ("les", "des", "tout", "aucun", "aucune", "un", "une") \
                    and (i + 1 == len(toks) or not lex.est_nom(toks[i + 1])) and lecteur \
                    and not (i >= 2 and toks[i - 2] in set(DETERMINANTS) | {"les", "des", "l"} and lex.est_nom(toks[i - 1])) \
                    and not any(p in ("il", "ils", "elle", "elles") for p in toks[max(0, i - 8):i]):
                trouves.append(t)
            elif SORTIR.match(t) and i >= 1 and (toks[i - 1] == "vous" or toks[i - 1] == "en" and i >= 2
                                                  and toks[i - 2] == "vous"):
                trouves += signale(lex, toks, i + 1)
        trouves += apposition(lex, toks)
    # "Fiable, diplomate : c'est ainsi qu'on vous voit": the adjectives before a colon describe the reader
    # when what follows speaks to them.
    phrases = re.split(r"(?<=[.!?;:])\s+", texte)
    for k, phrase in enumerate(phrases[:-1]):
        toks = mots(phrase)
        if toks and toks[-1] == ":" and any(m in ("vous", "votre", "vos") for m in mots(phrases[k + 1])[:8]) \
                and liste_adjectifs(lex, toks[:-1]):
            trouves += apposition(lex, toks[:-1] + [",", "vous"])
    # "c'est vous qui lancez ; dans une réunion, celui qui conclut": the reader as "celui qui".
    for phrase in re.split(r"(?<=[.!?])\s+", texte):
        toks = mots(phrase)
        if not any(toks[i:i + 3] == ["c", "est", "vous"] for i in range(len(toks))):
            continue
        vous = next(i for i in range(len(toks)) if toks[i:i + 3] == ["c", "est", "vous"])
        for i, t in enumerate(toks[:-1]):
            if i > vous and t in ("celui", "celle") and toks[i + 1] == "qui" and toks[i - 1] != "ou":
                trouves.append(t)
    return trouves


def liste_adjectifs(lex, tete):
    """"Fiable, diplomate, minutieux": two items at least, each opening on an adjective or a participle
    ("Pensée libre", "Sérieux, méthode, fiabilité" are names, not the reader's portrait)."""
    items, courant = [], []
    for t in tete:
        if t in COORD:
            items.append(courant)
            courant = []
        elif t not in PASSE or courant:
            courant.append(t)
    items.append(courant)
    def adjectif(mot):
        return any(c in m for m in lex.morph(mot) for c in (":A", ":Q"))
    return len(items) >= 2 and all(it for it in items) and adjectif(items[0][0]) and all(
        adjectif(it[0]) or lex.est_adverbe(it[0]) for it in items[1:])


# "le sentiment d'être oublié", "acceptez d'être débutant": the reader is the one who would be.
VERS_LECTEUR = {"sentiment", "besoin", "peur", "crainte", "idée", "acceptez", "envie", "plaisir", "impression",
                "risque", "aimez", "refusez", "craignez", "évitez", "cessez", "veillez", "aide"}


def sujet_lecteur(toks, i):
    """Whether the reader is the one who is what the infinitive toks[i] says."""
    debut = max([max(0, i - 6)] + [k + 1 for k in range(max(0, i - 6), i) if toks[k] in (",", "que", "qu")])
    avant = toks[debut:i]
    if not avant or avant[-1] in DETERMINANTS or any(
            p in avant for p in ("qui", "il", "elle", "ils", "elles", "chacun", "on", "votre", "vos")):
        return False
    if "vous" in avant and avant[-1] != "vous":
        return True
    if avant and avant[-1] in ("sans", "pour") and (len(avant) < 2 or avant[-2] not in ("vos", "votre")):
        return True
    return len(avant) >= 2 and avant[-1] in ("d", "de", "à") and avant[-2] in VERS_LECTEUR


def apposition(lex, toks):
    """"Réservé, compétent et indépendant, vous…": the leading adjectives agree with the reader."""
    try:
        fin = next(i for i in range(1, min(len(toks), 14)) if toks[i] == "vous" and toks[i - 1] == ",")
    except StopIteration:
        return []
    tete = toks[:fin - 1]
    if not tete or not any(c in m for m in lex.morph(tete[0]) for c in (":A", ":Q")) \
            or any(c in m for m in lex.morph(tete[0]) for c in (":R", ":G")):
        return []
    if any(t in ("vous", "votre", "vos", "il", "elle", "on", "que", "qui", "si", "quand", "lorsque")
           for t in tete):
        return []
    trouves = []
    for k, t in enumerate(tete):
        if (k == 0 or tete[k - 1] in COORD) and lex.genre_seul(t):
            trouves.append(t)
    return trouves


def epicene(args):
    lex = Lexique()
    fautes = 0
    for chemin in sources(args):
        for ligne, cle, texte in paragraphes(chemin):
            for mot in accords(lex, texte):
                fautes += 1
                print(f"{chemin}:{ligne}: [{cle}] « {mot} » s'accorde avec le lecteur : {texte[:160]}")
    print(f"{fautes} accord(s) avec le lecteur", file=sys.stderr)
    return 1 if fautes else 0


def epicene_cas(args):
    """The check itself, on sentences marked "+" (to flag) or "-" (to let pass)."""
    lex = Lexique()
    fautes = 0
    with open(args[0], encoding="utf-8") as f:
        for n, ligne in enumerate(f, 1):
            if ligne[:2] not in ("+ ", "- "):
                continue
            trouves = accords(lex, ligne[2:].strip())
            if bool(trouves) != (ligne[0] == "+"):
                fautes += 1
                print(f"{args[0]}:{n}: {'non signalé' if not trouves else 'signalé à tort ' + str(trouves)} : "
                      f"{ligne[2:].strip()}")
    return 1 if fautes else 0


# ---------------------------------------------------------------------------------------------
# grammalecte-cli

OPTIONS_TYPO = ["apos", "nbsp", "typo", "esp", "unit", "num", "tu", "maj"]


def lire_exceptions(chemin):
    """Lines "file | key | flagged words | reason"; the reason is mandatory. "*" stands for any key,
    or for any file and key."""
    exc = {}
    with open(chemin, encoding="utf-8") as f:
        for n, ligne in enumerate(f, 1):
            ligne = ligne.strip()
            if not ligne or ligne.startswith("#"):
                continue
            parts = [p.strip() for p in ligne.split("|")]
            if len(parts) != 4 or not parts[3]:
                raise SystemExit(f"{chemin}:{n}: attendu « fichier | clé | texte signalé | raison »")
            exc[tuple(parts[:3])] = n
    return exc


def grammaire(args):
    exceptions = lire_exceptions(args[0])
    vues = set()
    paras = []
    for chemin in sources(args[1:]):
        for ligne, cle, texte in paragraphes(chemin):
            paras.append((chemin, ligne, cle, texte))
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8", delete=False) as f:
        f.write("\n\n".join(p[3] for p in paras) + "\n")
        nom = f.name
    try:
        sortie = subprocess.run(["grammalecte-cli", "-f", nom, "-j", "-cl", "-owe", "-off", *OPTIONS_TYPO],
                                capture_output=True, text=True, check=True).stdout
    except FileNotFoundError:
        print("grammalecte-cli introuvable (paquet grammalecte-cli)", file=sys.stderr)
        return 1
    finally:
        os.unlink(nom)
    fautes = 0
    for bloc in json.loads(sortie)["data"]:
        for e in bloc.get("lGrammarErrors", []) + bloc.get("lSpellingErrors", []):
            # Paragraphs are separated by one blank line: paragraph k is on line 2k + 1.
            chemin, ligne, cle, texte = paras[(e["nStartY"] - 1) // 2]
            debut, fin = e["nStartX"], e["nEndX"]
            signale_ = texte[debut:fin]
            id_ = (os.path.basename(chemin), cle, signale_)
            excuse = next((x for x in (id_, (id_[0], "*", signale_), ("*", "*", signale_)) if x in exceptions), None)
            if excuse:
                vues.add(excuse)
                continue
            fautes += 1
            regle = e.get("sRuleId", "orthographe")
            print(f"{chemin}:{ligne}: {os.path.basename(chemin)} | {cle} | {signale_} | ({regle}) "
                  f"{e.get('sMessage', 'mot inconnu')} : …{texte[max(0, debut - 60):fin + 60]}…")
    for id_, n in exceptions.items():
        if id_ not in vues:
            fautes += 1
            print(f"{args[0]}:{n}: exception sans objet : {' | '.join(id_)}")
    print(f"{fautes} faute(s)", file=sys.stderr)
    return 1 if fautes else 0


# ---------------------------------------------------------------------------------------------
# Repeated paragraphs

def famille(cle):
    """"ACC 08-22" -> "ACC", "NB EXP 01" -> "NB EXP", "FICHE 01-1" -> "FICHE"."""
    return re.sub(r"(\s+[0-9][0-9A-Z+-]*)+$", "", cle)


def repetes(args):
    vus = {}
    fautes = 0
    for chemin in sources(args):
        if os.path.basename(chemin) in ("mots.txt", "images.txt"):
            continue
        for ligne, cle, texte in paragraphes(chemin):
            if len(texte.split()) <= 12:
                continue
            id_ = (famille(cle), texte)
            if id_ in vus:
                fautes += 1
                print(f"{chemin}:{ligne}: [{cle}] paragraphe déjà écrit en {vus[id_]} : {texte[:120]}")
            else:
                vus[id_] = f"{os.path.basename(chemin)}:{ligne} [{cle}]"
    print(f"{fautes} paragraphe(s) répété(s)", file=sys.stderr)
    return 1 if fautes else 0


if __name__ == "__main__":
    commandes = {"epicene": epicene, "epicene-cas": epicene_cas, "grammaire": grammaire, "repetes": repetes}
    if len(sys.argv) < 3 or sys.argv[1] not in commandes:
        raise SystemExit(__doc__)
    sys.exit(commandes[sys.argv[1]](sys.argv[2:]))
