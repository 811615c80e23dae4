# Builds a file that includes <QWidget> against values and against storage:
# each build must fail for want of that header. Also no file of either layer
# may name a Qt Gui or Widgets header by its module's folder.
foreach(layer values storage)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target tirsal_${layer}_reaches_widgets
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${layer} built a file that includes <QWidget>")
  endif()
  if(NOT "${out}${err}" MATCHES "QWidget: No such file")
    message(FATAL_ERROR "${layer}: the probe failed, but not for want of <QWidget>:\n${out}${err}")
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "#include *<Qt(Gui|Widgets|Charts|PrintSupport|Multimedia)/")
    if(lines)
      message(FATAL_ERROR "${f} includes ${lines}")
    endif()
  endforeach()
endforeach()
