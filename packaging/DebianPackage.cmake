# The Debian package: `cpack -G DEB` in the build directory. Its library dependencies are
# computed by dpkg-shlibdeps from the binary; the font package is named by hand, since the window
# falls back to Liberation Sans where the designed font is missing and nothing links to it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME surface-plot)
set(CPACK_PACKAGE_VENDOR "surface-plot")
set(CPACK_PACKAGE_CONTACT "surface-plot developers <surface-plot@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wireframe of a surface with draggable axes")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One window shows the wireframe of z = cos(x)*sin(y)/(y^2+1) over x and y in -2..4 in an\n"
    "oblique parallel projection. Four handles, the origin and the ends of the X, Y and Z\n"
    "axes, can be dragged with the mouse to turn the picture; two spin controls set the\n"
    "number of grid intervals along x and along y.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")

include(CPack)
