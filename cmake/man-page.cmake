# The manual page as installed and packed: man/plimb.1 with its .TH line
# and its example's banner given this build's version, and its date
# (PLIMB_SOURCE_DATE, from cmake/source-date.cmake), so that the page of
# one commit is the same wherever and whenever it is built.  Sets PLIMB_MAN_PAGE, the page.
set(PLIMB_MAN_PAGE ${CMAKE_BINARY_DIR}/generated/plimb.1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/man/plimb.1)

file(READ ${PROJECT_SOURCE_DIR}/man/plimb.1 page)
set(th "\n\\.TH ([^ \n]+) ([^ \n]+) [^ \n]+ \"[^\"\n]*\"")
if(NOT page MATCHES "${th}")
  message(FATAL_ERROR "man/plimb.1 has no line .TH PLIMB 1 <date> \"plimb <version>\"")
endif()
string(REGEX REPLACE "${th}"
       "\n.TH \\1 \\2 ${PLIMB_SOURCE_DATE} \"plimb ${PROJECT_VERSION}\"" page "${page}")
# The example's banner shows this version too, as the program's does.
string(REGEX REPLACE "\n(plimbview[^,\n]*), [0-9][0-9.]*, \\(c\\) "
       "\n\\1, ${PROJECT_VERSION}, (c) " page "${page}")
# Written only when it changes, so that a new configure rebuilds nothing.
file(WRITE ${PLIMB_MAN_PAGE}.new "${page}")
configure_file(${PLIMB_MAN_PAGE}.new ${PLIMB_MAN_PAGE} COPYONLY)
file(REMOVE ${PLIMB_MAN_PAGE}.new)
