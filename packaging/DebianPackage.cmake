# The Debian package: `cpack -G DEB` in the build directory. Its library dependencies are
# computed by dpkg-shlibdeps from the binary; the font package is named by hand, since the window
# falls back to Liberation Sans where the designed font is missing and nothing links to it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME surface-plot)
set(CPACK_PACKAGE_VENDOR "surface-plot")
set(CPACK_PACKAGE_CONTACT ${SURFACE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wireframe of a surface with draggable axes")
# Each line of the long description is shown indented by one space, so none may be longer than 79
# characters here: Debian's limit is 80.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One window shows the wireframe of z = cos(x)*sin(y)/(y^2+1) over x and y in\n"
    "-2..4 in an oblique parallel projection. Four handles, the origin and the ends\n"
    "of the X, Y and Z axes, can be dragged with the mouse to turn the picture; two\n"
    "spin controls set the number of grid intervals along x and along y.\n"
    ".\n"
    "surface-render draws the same picture without a window, as a PNG file, as an\n"
    "SVG drawing or as a list of its drawing operations.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The control files with the modes Debian requires (0644, scripts 0755).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
