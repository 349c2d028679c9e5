# Install rules shared by the programs.
include(GNUInstallDirs)

find_program(VANTREL_HELP2MAN help2man)
find_program(VANTREL_GZIP gzip)
if(NOT VANTREL_HELP2MAN OR NOT VANTREL_GZIP)
    message(STATUS "help2man or gzip not found: no manual pages")
endif()

# vantrel_install_program(TARGET DESCRIPTION "one line for the manual's NAME section")
# installs the program into bin/ and, where help2man is present, a manual page made from
# its --help (run without a display; the version is the project's).
function(vantrel_install_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(NOT VANTREL_HELP2MAN OR NOT VANTREL_GZIP)
        return()
    endif()
    set(folder ${PROJECT_BINARY_DIR}/man)
    set(page ${folder}/${target}.1)
    # Sections --help does not give (environment, files) come from dist/man/TARGET.h2m.
    set(include ${PROJECT_SOURCE_DIR}/dist/man/${target}.h2m)
    set(include_option)
    set(include_depends)
    if(EXISTS ${include})
        set(include_option --include=${include})
        set(include_depends ${include})
    endif()
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM
                ${VANTREL_HELP2MAN} --no-info --version-string=${PROJECT_VERSION}
                "--name=${arg_DESCRIPTION}" ${include_option} --output=${page} $<TARGET_FILE:${target}>
        COMMAND ${VANTREL_GZIP} -9 -n -f ${page}
        DEPENDS ${target} ${include_depends}
        COMMENT "Manual page for ${target}"
        VERBATIM)
    add_custom_target(${target}-man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
