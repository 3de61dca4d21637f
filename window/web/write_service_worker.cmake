# Writes the service worker from its template: the list of the site's files
# to cache, each with the digest it must have, and a cache name of the
# version and a digest of those files.
#   cmake -DSITE=… -DTEMPLATE=… -DVERSION=… -DOUTPUT=… -P write_service_worker.cmake

# A SHA-256 digest as subresource integrity writes it: "sha256-" and base64.
function(integrity_of file out)
  file(SHA256 ${file} hex)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(base64 "")
  # 32 bytes: ten groups of three, then two bytes and one pad.
  foreach(at RANGE 0 60 6)
    string(SUBSTRING ${hex} ${at} 6 group)
    string(LENGTH ${group} digits)
    if(digits EQUAL 4)
      string(APPEND group "00")
    endif()
    math(EXPR bits "0x${group}")
    foreach(shift 18 12 6 0)
      if(digits EQUAL 4 AND shift EQUAL 0)
        string(APPEND base64 "=")
      else()
        math(EXPR index "(${bits} >> ${shift}) & 63")
        string(SUBSTRING ${alphabet} ${index} 1 letter)
        string(APPEND base64 ${letter})
      endif()
    endforeach()
  endforeach()
  set(${out} "sha256-${base64}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(list "")
set(on_demand "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest} ${file}\n")
  integrity_of(${SITE}/${file} integrity)
  # The page is cached by the site's folder, the address it was loaded
  # from, so that it is not fetched a second time by its own name.
  if(file STREQUAL "index.html")
    set(file "")
  endif()
  # The large icons are the browser's, asked for only to install the app:
  # a first visit does without them, and the worker keeps them when they are
  # first asked for.
  if(file MATCHES "^icons/.*-512[.]png$")
    string(APPEND on_demand "  ['./${file}', '${integrity}'],\n")
  else()
    string(APPEND list "  ['./${file}', '${integrity}'],\n")
  endif()
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING ${site_digest} 0 12 site_digest)
set(TREMVIK_CACHE_NAME "tremvik-${VERSION}-${site_digest}")
set(TREMVIK_SITE_FILES "${list}")
set(TREMVIK_ON_DEMAND_FILES "${on_demand}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
