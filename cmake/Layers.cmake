# The layer order, bottom first: a folder may include its own headers and
# those of folders in lower layers, never of its own layer's neighbours or of
# a layer above. The build adds the folders in this order and the layer_order
# test checks every #include against it; tests/ and bench/ stand above all.
# The core folders and the workbench lie below every widget folder, so none
# of them can reach a widget, not even its own folder's.
set(VELLICOR_LAYERS
  "platform,common"
  "filetimes"
  "datepicker/core"
  "filelist/core"
  "export/core"
  "app/workbench"
  "scrollbar,datepicker/widgets"
  "filelist/widgets"
  "export/widgets"
  "app/window"
  "app")

set(VELLICOR_FOLDERS)
foreach(layer IN LISTS VELLICOR_LAYERS)
  string(REPLACE "," ";" layer_folders "${layer}")
  list(APPEND VELLICOR_FOLDERS ${layer_folders})
endforeach()
