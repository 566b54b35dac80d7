# Test of the Debian package: made afresh in a scratch folder, it holds the four programs, the data,
# the desktop files (the entry valid), the headless tool on the PATH, and asks for its libraries.
#   cmake -DBUILD=<build folder> -DSORTIE=<scratch folder> -P VerifiePaquet.cmake
file(REMOVE_RECURSE "${SORTIE}")
file(MAKE_DIRECTORY "${SORTIE}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${SORTIE}"
                WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE rc OUTPUT_VARIABLE journal ERROR_VARIABLE journal)
file(GLOB paquets "${SORTIE}/numerologie_*.deb")
if(NOT rc EQUAL 0 OR NOT paquets)
  message(FATAL_ERROR "cpack a échoué :\n${journal}")
endif()
list(GET paquets 0 paquet)

execute_process(COMMAND dpkg-deb -c "${paquet}" OUTPUT_VARIABLE contenu RESULT_VARIABLE rc)
set(attendus
    "./usr/bin/numerologie -> ../lib/numerologie/numerologie" "./usr/bin/Num2 -> ../lib/numerologie/Num2"
    ./usr/lib/numerologie/Num2 ./usr/lib/numerologie/Outils ./usr/lib/numerologie/Noctilane
    ./usr/lib/numerologie/numerologie ./usr/lib/numerologie/MirResFR.so ./usr/lib/numerologie/enregistre
    ./usr/lib/numerologie/Numero.Rtf ./usr/lib/numerologie/Textes.Rtf ./usr/lib/numerologie/Intro.RTF
    ./usr/lib/numerologie/Lecons.RTF ./usr/lib/numerologie/Fiches.RTF ./usr/lib/numerologie/Exercices.RTF
    ./usr/lib/numerologie/MotsSoulignes.Txt ./usr/lib/numerologie/Fichiers.Dat
    "./usr/lib/numerologie/Fiches/FICHE 51.png"
    ./usr/share/applications/numerolar.desktop ./usr/share/mime/packages/numerolar.xml
    ./usr/share/icons/hicolor/scalable/apps/numerolar.svg ./usr/share/thumbnailers/numerolar.thumbnailer
    ./usr/share/doc/numerologie/copyright ./usr/share/doc/numerologie/changelog.gz
    ./usr/share/man/man1/numerologie.1.gz ./usr/share/man/man1/Num2.1.gz)
foreach(a IN LISTS attendus)
  string(FIND "${contenu}" "${a}\n" p)
  if(p EQUAL -1)
    message(FATAL_ERROR "absent du paquet : ${a}\n${contenu}")
  endif()
endforeach()
if(contenu MATCHES "/usr/lib/numerologie/share")
  message(FATAL_ERROR "share/ est resté dans le dossier du programme")
endif()

execute_process(COMMAND dpkg-deb -f "${paquet}" Depends OUTPUT_VARIABLE depend)
foreach(b libqt6widgets6 libqt6printsupport6 libqt6svg6 fonts-liberation2)
  if(NOT depend MATCHES "${b}")
    message(FATAL_ERROR "dépendance absente : ${b} (${depend})")
  endif()
endforeach()

file(MAKE_DIRECTORY "${SORTIE}/racine")
execute_process(COMMAND dpkg-deb -x "${paquet}" "${SORTIE}/racine" RESULT_VARIABLE rc)
file(READ "${SORTIE}/racine/usr/share/applications/numerolar.desktop" entree)
if(NOT entree MATCHES "Exec=\"/usr/lib/numerologie/Num2\" %f")
  message(FATAL_ERROR "commande de l'entrée de bureau : ${entree}")
endif()
find_program(VALIDE desktop-file-validate)
if(VALIDE)
  execute_process(COMMAND "${VALIDE}" "${SORTIE}/racine/usr/share/applications/numerolar.desktop"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "entrée de bureau non valide : ${sortie}")
  endif()
endif()
# The thumbnailer's command is the headless tool of the package.
file(READ "${SORTIE}/racine/usr/share/thumbnailers/numerolar.thumbnailer" vignette)
if(NOT vignette MATCHES "Exec=/usr/lib/numerologie/numerologie vignette %i -o %o --taille %s")
  message(FATAL_ERROR "vignettes : ${vignette}")
endif()
# No maintainer script: the desktop's caches follow by their own triggers, and nothing needs ldconfig.
execute_process(COMMAND dpkg-deb -I "${paquet}" OUTPUT_VARIABLE controle)
if(controle MATCHES "postinst|postrm|preinst|prerm")
  message(FATAL_ERROR "scripts dans le paquet :\n${controle}")
endif()
# Each man page has the sections a reader looks for, and a name line the indexers read.
find_program(LEXGROG lexgrog)
foreach(page numerologie Num2)
  set(chemin "${SORTIE}/racine/usr/share/man/man1/${page}.1.gz")
  execute_process(COMMAND gzip -dc "${chemin}" OUTPUT_VARIABLE man)
  foreach(section NOM SYNOPSIS DESCRIPTION OPTIONS "CODE DE RETOUR" FICHIERS EXEMPLES)
    if(NOT man MATCHES "\n\\.SH \"?${section}\"?\n")
      message(FATAL_ERROR "page de manuel ${page} : section ${section} absente")
    endif()
  endforeach()
  if(LEXGROG)
    execute_process(COMMAND "${LEXGROG}" "${chemin}" RESULT_VARIABLE rc OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
    if(NOT rc EQUAL 0 OR NOT sortie MATCHES "${page} - ")
      message(FATAL_ERROR "lexgrog ${page} : ${sortie}")
    endif()
  endif()
endforeach()
# The Debian checks, without any error.
find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND "${LINTIAN}" --fail-on error "${paquet}" RESULT_VARIABLE rc OUTPUT_VARIABLE sortie
                  ERROR_VARIABLE sortie)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian :\n${sortie}")
  endif()
endif()
file(REMOVE_RECURSE "${SORTIE}")
