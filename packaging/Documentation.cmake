# The documents of the package: the man page of the headless tool, made from its own --help text, and
# the compressed changelog.
#   cmake -DPROGRAMME=<numerologie> -DVERSION=<x.y.z> -DCHANGELOG=<changelog> -DSORTIE=<folder> -P ...
execute_process(COMMAND "${PROGRAMME}" --help OUTPUT_VARIABLE aide RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR aide STREQUAL "")
  message(FATAL_ERROR "numerologie --help : ${rc}")
endif()
# roff: backslashes and minus signs escaped, no line taken for a request.
string(REPLACE "\\" "\\e" aide "${aide}")
string(REPLACE "-" "\\-" aide "${aide}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" aide "${aide}")
set(page ".TH NUMEROLOGIE 1 \"\" \"numerologie ${VERSION}\" \"Commandes utilisateur\"
.SH NOM
numerologie \\- thèmes, études et textes de numérologie en ligne de commande
.SH SYNOPSIS
.B numerologie
.I COMMANDE
[\\fIARGUMENTS\\fR]
.br
.B numerologie \\-\\-help
|
.B \\-\\-version
.SH DESCRIPTION
L'outil en ligne de commande de la suite de numérologie : les nombres d'un thème, ses études en
PDF, PNG ou SVG, le texte d'interprétation, les sections des fichiers de textes. Les messages
d'erreur s'écrivent en français sur la sortie d'erreur.
.PP
.nf
${aide}.fi
.SH VOIR AUSSI
L'application \\fBNum2\\fR, dans /usr/lib/numerologie, et son guide dans le README de la suite.
")
file(WRITE "${SORTIE}/numerologie.1" "${page}")
execute_process(COMMAND gzip -9nf "${SORTIE}/numerologie.1" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip numerologie.1")
endif()
set(PROJECT_VERSION "${VERSION}")
configure_file("${CHANGELOG}" "${SORTIE}/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${SORTIE}/changelog" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip changelog")
endif()
