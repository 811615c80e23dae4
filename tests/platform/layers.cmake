# Builds a file that includes <QWidget> against values and against storage:
# each build must fail for want of that header. Also no file of either layer
# may reach the widgets by its text: a Qt Gui or Widgets header named by its
# module's folder, with <> or "" ("QtWidgets/QWidget", <QtGui>), or a header
# of the program's own that the layer may not see, named relatively
# ("../widgets/form.h", "../../shell/formprint.h") or by a name that only
# the widgets have ("form.h"). The probes in layer_probes show that each of
# these is caught, and that what a layer may include is not.

set(platform ${SOURCE_DIR})
get_filename_component(sources ${SOURCE_DIR}/.. ABSOLUTE)

# The folders whose headers a layer may include.
set(allowed_values ${platform}/values)
set(allowed_storage ${platform}/values ${platform}/storage)

# Sets `out` to why the file reaches the widgets (as if it lay in `dir`, a
# file of `layer`), or to nothing.
function(reaches_widgets file dir layer out)
  set(why "")
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" name "${line}")
    if(name MATCHES "^Qt(Gui|Widgets|Charts|PrintSupport|Multimedia|OpenGL)[A-Za-z]*(/|$)")
      list(APPEND why "${line} (a Qt module the layer may not use)")
      continue()
    endif()
    set(target "")
    if(name MATCHES "/" OR name MATCHES "^\\.")
      get_filename_component(target "${name}" ABSOLUTE BASE_DIR ${dir})
    elseif(line MATCHES "\"")
      # A bare quoted name is looked up in the layer's own folders first.
      foreach(a IN LISTS allowed_${layer})
        if(EXISTS ${a}/${name})
          set(target ${a}/${name})
          break()
        endif()
      endforeach()
      if(NOT target AND EXISTS ${platform}/widgets/${name})
        set(target ${platform}/widgets/${name})
      endif()
    endif()
    if(NOT target)
      continue()
    endif()
    set(inside FALSE)
    foreach(a IN LISTS allowed_${layer})
      string(FIND "${target}" "${a}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    string(FIND "${target}" "${sources}/" inSources)
    if(NOT inside AND (inSources EQUAL 0 OR EXISTS ${target}))
      list(APPEND why "${line} (${target}, outside what ${layer} may include)")
    endif()
  endforeach()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# The check itself is tried first: each refused probe must be refused, the
# allowed one must pass.
file(GLOB probes ${CMAKE_CURRENT_LIST_DIR}/layer_probes/*.h)
if(NOT probes)
  message(FATAL_ERROR "no probes in ${CMAKE_CURRENT_LIST_DIR}/layer_probes")
endif()
foreach(p IN LISTS probes)
  get_filename_component(n ${p} NAME)
  reaches_widgets(${p} ${platform}/storage storage why)
  if(n MATCHES "^allowed" AND why)
    message(FATAL_ERROR "the check refuses ${n}, which storage may include: ${why}")
  elseif(NOT n MATCHES "^allowed" AND NOT why)
    message(FATAL_ERROR "the check lets ${n} through")
  endif()
endforeach()

foreach(layer values storage)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target tirsal_${layer}_reaches_widgets
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${layer} built a file that includes <QWidget>")
  endif()
  if(NOT "${out}${err}" MATCHES "QWidget: No such file")
    message(FATAL_ERROR "${layer}: the probe failed, but not for want of <QWidget>:\n${out}${err}")
  endif()
  file(GLOB_RECURSE files ${platform}/${layer}/*)
  foreach(f IN LISTS files)
    get_filename_component(d ${f} DIRECTORY)
    reaches_widgets(${f} ${d} ${layer} why)
    if(why)
      message(FATAL_ERROR "${f} reaches the widgets: ${why}")
    endif()
  endforeach()
endforeach()
