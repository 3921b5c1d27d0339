# Writes the offline worker of a page, run as `cmake -DPAGE=DIR -DFILES=a,b -DTEMPLATE=IN
# -DOUTPUT=OUT -P OfflineCache.cmake`: the worker keeps FILES, all in DIR, in a cache whose name is
# a digest of their names and contents, so that any change to any of them names a new cache.
foreach(variable PAGE FILES TEMPLATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "OfflineCache.cmake needs -D${variable}=...")
  endif()
endforeach()

string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(quoted "")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${PAGE}/${file}")
    message(FATAL_ERROR "the page has no ${file} in ${PAGE}")
  endif()
  file(SHA256 "${PAGE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 page_digest "${digests}")
string(SUBSTRING "${page_digest}" 0 16 DORVIKS_PAGE_HASH)
list(JOIN quoted ", " DORVIKS_PAGE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
