# Writes the service worker from its template: the list of the site's files
# to cache, and a cache name of the version and a digest of those files.
#   cmake -DSITE=… -DTEMPLATE=… -DVERSION=… -DOUTPUT=… -P write_service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(list "    './',\n")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest} ${file}\n")
  string(APPEND list "    './${file}',\n")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING ${site_digest} 0 12 site_digest)
set(TREMVIK_CACHE_NAME "tremvik-${VERSION}-${site_digest}")
set(TREMVIK_SITE_FILES "${list}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
