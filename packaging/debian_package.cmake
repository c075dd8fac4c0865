# The Debian package quorvel_<version>_<arch>.deb, made by CPack from the
# install rules (scripts/package runs it on a release build installed to /usr).
# Included from packaging/CMakeLists.txt.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel developers <contact@quorvel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-list dictionary from English to ten languages")
set(CPACK_PACKAGE_DESCRIPTION [=[
Quorvel is a desktop dictionary from English to Spanish, French, Italian,
German, Swedish, Norwegian, Danish, Finnish, Czech and Dutch. Pick a language
pair, type a word and press Enter: the window lists every entry of the pair's
word list that begins with the word, then the entries that contain it
elsewhere.

The word lists are made from the FreeDict dictionaries and lie on disk only in
encrypted containers (Blowfish in CBC mode), in each user's own data folder.
The package also holds quorvel-bfh, which encrypts, decrypts and inspects
these containers on the command line, and quorvel-lookup, which looks words
up in the lists from a terminal without ever writing a list to disk.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME quorvel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quorvel.example)
# The libraries the binaries link come from dpkg-shlibdeps; the SVG icon
# engine and the font are loaded at run time, so no linker sees them, and so
# are the analysers and word lists quorvel-lookup finds a word's dictionary
# forms with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(QUORVEL_FORM_DATA_PACKAGES
    apertium-eng-cat apertium-eng-spa apertium-fra-cat apertium-cat-ita apertium-swe-nor apertium-dan-nor
    apertium-afr-nld hunspell-de-de hunspell-cs hunspell-nl voikko-fi)
string(REPLACE ";" ", " form_data "${QUORVEL_FORM_DATA_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-dejavu-core, ${form_data}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Debian's copyright file and changelog, and the menu entry's command, are put
# into the staged tree just before it is packed (packaging/debian/stage.cmake).
set(CPACK_QUORVEL_DEBIAN_DIR ${CMAKE_CURRENT_SOURCE_DIR}/debian)
set(CPACK_QUORVEL_GZIP ${QUORVEL_GZIP})
set(CPACK_QUORVEL_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian/stage.cmake)

include(CPack)
