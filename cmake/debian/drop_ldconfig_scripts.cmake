# Run by cpack after it built the packages: takes out of the library's
# package the postinst and postrm that CPack writes to call ldconfig, for the
# package's ldconfig trigger does that job (and Debian's checker wants no
# such calls). The package's other contents stay as they are.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${deb} NAME)
  if(NOT name MATCHES "^${CPACK_TARN_LIBRARY_PACKAGE}_.*\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} RESULT_VARIABLE status)
  if(status EQUAL 0)
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
      RESULT_VARIABLE status OUTPUT_QUIET)
  endif()
  file(REMOVE_RECURSE ${tree})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rebuilding ${deb} without its ldconfig scripts failed")
  endif()
endforeach()
