# The checks that a release names one tree and is one commit of its own
# (cmake/release.cmake with CHECK=history and CHECK=release), run on a
# scratch history made here: the suite's own tree only ever shows them the
# commit that dated a release or the development after it, never a later
# commit that changed what the release ships, a release dated again, by a
# merge, on another day (in UTC, whatever its committer's zone) or
# together with other changes (another file of debian/ among them).
#
#   cmake -DSOURCE_DIR=... -DGIT=... -DWORK_DIR=... -P release_history.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

brimwell_git_of_its_own()
set(repo ${WORK_DIR}/repo)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${repo})

# git(ARGUMENTS...): git in the scratch clone, which must succeed.
function(git)
    execute_process(COMMAND ${GIT} -C ${repo} ${ARGN}
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git ${ARGN}: ${error}")
    endif()
endfunction()
# commit(TAG [DAY|TIME]): commits every change and tags the commit TAG,
# made at TIME (2026-06-01T00:30:00+0100, in its committer's zone), or at
# noon in UTC of DAY, or of the day before the first release.
function(commit tag)
    set(time 2026-05-31T12:00:00+0000)
    if(ARGN MATCHES "T")
        set(time ${ARGN})
    elseif(ARGN)
        set(time ${ARGN}T12:00:00+0000)
    endif()
    set(ENV{GIT_COMMITTER_DATE} "${time}")
    git(add --all)
    git(commit -q -m ${tag})
    git(tag ${tag})
endfunction()

# Every kind of file that the tarball ships.
set(shipped src/entry/main.cpp tests/eval/binary_test.cpp CMakeLists.txt
            cmake/release.cmake README.md doc/brimwell.1 debian/changelog
            debian/rules po/de.po .ci/run)
git(init -q)
foreach(path IN LISTS shipped)
    file(WRITE ${repo}/${path} "${path}\n")
endforeach()
brimwell_write_news(${repo}/NEWS "0.2.0 (unreleased)")
commit(development-before)
brimwell_write_news(${repo}/NEWS "0.2.0 (2026-06-01)")
commit(release 2026-06-01)

# From the release, one commit that changes one thing, each on its own.
# after(TAG): commits and tags, then goes back to the release.
function(after tag)
    commit(${tag})
    git(checkout -q --detach release)
endfunction()
git(checkout -q --detach release)
foreach(path IN LISTS shipped)
    file(APPEND ${repo}/${path} "changed\n")
    after(after-${path})
endforeach()
file(WRITE ${repo}/doc/added.md "added\n")
after(after-added)
file(REMOVE ${repo}/po/de.po)
after(after-removed)
file(CHMOD ${repo}/.ci/run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
after(after-mode)
file(APPEND ${repo}/NEWS "* One more change.\n")
after(after-news)
# The next version's development, and its release in turn.
brimwell_write_news(${repo}/NEWS "0.3.0 (unreleased)" "0.2.0 (2026-06-01)")
commit(development)
file(APPEND ${repo}/src/entry/main.cpp "developed\n")
commit(development-later)
brimwell_write_news(${repo}/NEWS "0.3.0 (2026-09-01)" "0.2.0 (2026-06-01)")
commit(release-next 2026-09-01)
file(APPEND ${repo}/po/de.po "changed\n")
commit(after-release-next)

# The release undone, then dated again with a change.
git(checkout -q --detach release)
brimwell_write_news(${repo}/NEWS "0.2.0 (unreleased)")
commit(undated)
brimwell_write_news(${repo}/NEWS "0.2.0 (2026-06-01)")
file(APPEND ${repo}/src/entry/main.cpp "changed\n")
commit(redated 2026-06-01)
# From the development before the release: a release commit that changes
# another file too, one beside debian/changelog among them, one made on
# another day than its heading's, one made on its day in UTC but not in
# its committer's zone and one the other way round, and one that only a
# merge dates, its two sides changing other files.
git(checkout -q --detach development-before)
brimwell_write_news(${repo}/NEWS "0.2.0 (2026-06-01)")
file(APPEND ${repo}/src/entry/main.cpp "changed\n")
commit(release-wide 2026-06-01)
git(checkout -q --detach development-before)
brimwell_write_news(${repo}/NEWS "0.2.0 (2026-06-01)")
file(APPEND ${repo}/debian/changelog "changed\n")
file(APPEND ${repo}/debian/rules "changed\n")
commit(release-debian 2026-06-01)
set(zones late early)
set(times 2026-06-01T00:30:00+0100 2026-05-31T23:30:00-0100)
foreach(zone time IN ZIP_LISTS zones times)
    git(checkout -q --detach development-before)
    brimwell_write_news(${repo}/NEWS "0.2.0 (2026-06-01)")
    file(APPEND ${repo}/debian/changelog "changed\n")
    commit(release-zone-${zone} ${time})
endforeach()
git(checkout -q --detach development-before)
brimwell_write_news(${repo}/NEWS "0.2.0 (2099-01-01)")
commit(release-future 2026-06-01)
git(checkout -q --detach development-before)
file(APPEND ${repo}/src/entry/main.cpp "changed\n")
commit(side)
git(checkout -q --detach development-before)
file(APPEND ${repo}/po/de.po "changed\n")
commit(main-side)
git(merge -q --no-commit side)
brimwell_write_news(${repo}/NEWS "0.2.0 (2026-06-01)")
commit(merge-dated 2026-06-01)

# A shallow clone, without the history, and a folder that is no clone but
# lies inside one.
execute_process(COMMAND ${GIT} clone -q --depth 1 file://${repo} ${WORK_DIR}/shallow
                RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "git clone --depth 1: ${error}")
endif()
file(MAKE_DIRECTORY ${repo}/unpacked)
file(COPY_FILE ${repo}/NEWS ${repo}/unpacked/NEWS)

# Each row: the commit HEAD is | the check | what it does: passes, skips,
# or fails naming a file that is not the release's.
set(rows
    "release|history|passes"
    "development-before|history|skips"
    "development|history|skips"
    "development-later|history|skips"
    "release-next|history|passes"
    "after-release-next|history|fails po/de.po")
foreach(path IN LISTS shipped)
    list(APPEND rows "after-${path}|history|fails ${path}")
endforeach()
list(APPEND rows
    "after-added|history|fails doc/added.md"
    "after-removed|history|fails po/de.po"
    "after-mode|history|fails .ci/run"
    "after-news|history|fails NEWS"
    "redated|history|fails src/entry/main.cpp"
    "merge-dated|history|fails"
    "shallow|history|skips"
    "unpacked|history|skips"
    "release|release|passes"
    "development-before|release|skips"
    "development|release|passes"
    "release-next|release|passes"
    "after-release-next|release|passes"
    "release-wide|release|fails src/entry/main.cpp"
    "release-debian|release|fails debian/rules"
    "release-zone-late|release|fails"
    "release-zone-early|release|passes"
    "release-future|release|fails"
    "merge-dated|release|fails"
    "shallow|release|skips"
    "unpacked|release|skips")

# A git that fails where it finds a repository fails each check.
foreach(check IN ITEMS history release)
    list(APPEND rows "failing-git|${check}|fails")
endforeach()

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([a-z]+)\\|([a-z]+) ?(.*)$" row "${row}")
    set(head ${CMAKE_MATCH_1})
    set(check ${CMAKE_MATCH_2})
    set(expected ${CMAKE_MATCH_3})
    set(named "${CMAKE_MATCH_4}")
    set(tree ${repo})
    set(git ${GIT})
    if(head STREQUAL "failing-git")
        set(git ${CMAKE_COMMAND} -E false)
    elseif(head STREQUAL "shallow")
        set(tree ${WORK_DIR}/shallow)
    elseif(head STREQUAL "unpacked")
        set(tree ${repo}/unpacked)
    else()
        git(checkout -q --detach ${head})
    endif()
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree}
                     "-DGIT=${git}" -DCHECK=${check} -P ${SOURCE_DIR}/cmake/release.cmake)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  at ${head} the ${check} check ${outcome}, but ${expected}:\n${output}")
        continue()
    endif()
    string(FIND "${output}" "  ${named}\n" at)
    if(named AND at EQUAL -1)
        string(APPEND failures "\n  at ${head} the ${check} check fails without naming ${named}:\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the release history check is wrong:${failures}")
endif()
