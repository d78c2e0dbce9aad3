# Read by cpack as it makes the package: every date in the package is the changelog's latest entry's, as Debian
# builds its packages, unless the caller sets SOURCE_DATE_EPOCH.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
if(NOT CPACK_CONTALINO_PARSECHANGELOG)
    message(FATAL_ERROR "dpkg-parsechangelog (dpkg-dev) is needed to date the package from the changelog")
endif()
execute_process(
    COMMAND ${CPACK_CONTALINO_PARSECHANGELOG} --file ${CPACK_CONTALINO_CHANGELOG} --show-field Timestamp
    OUTPUT_VARIABLE timestamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ENV{SOURCE_DATE_EPOCH} ${timestamp})
