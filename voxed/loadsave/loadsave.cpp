/*
 * Loads and saves the instrument under a name typed in a dialog that offers the current
 * prgFileName. Loading replaces the instrument through PrgReader and redraws the table; saving
 * hands it to PrgWriter. A yes/no question comes before unsaved changes are discarded or a
 * readable file is overwritten, and unsavedChanges is cleared before a load and after a successful
 * write.
 */
#include "voxed/loadsave/loadsave.h"

#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "voxed/prg/prgmessages.h"
#include "voxed/prg/prgreader.h"
#include "voxed/prg/prgwriter.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/settings/settings.h"
#include "voxed/startup/startup.h"
#include "voxed/table/table.h"
#include "voxed/table/tableview.h"

namespace Voxed {

namespace {

// The name typed for saving: upper case, without a ".PRG" after its first character.
std::string saveName(const std::string& typed) {
  std::string name = dos::upperCase(typed);
  const size_t ext = name.find(".PRG");
  // The cut is at the first ".PRG": "song.prg" gives "SONG", while a bare ".prg" stays ".PRG".
  if (ext != std::string::npos && ext >= 1) name.resize(ext);
  return name;
}

}  // namespace

void loadPrgDialog() {
  if (instrument.unsavedChanges && !askVerify("Changes not saved - discard anyway")) return;
  std::string name;
  bool escaped = false;
  nameDialog("Load PRG file", prgFileName, name, escaped);
  if (escaped || name.empty()) return;
  prgFileName = name;
  // Cleared before the load, not after it: the reader sets both flags again when the WAV check
  // changes a sample, and that must survive.
  instrument.unsavedChanges = instrument.sampleParamsModified = false;
  showBusyBox(11, "WORKING");
  const int code =
      PrgReader::loadPrgLines(prgFileName, prgDirectory, wavDirectory, instrument, sampleWavPath);
  topLine = currentLine = 1;
  popPage();
  if (code == 0) {
    if (instrumentEmpty()) {
      clearTable();
    } else {
      drawTable(true);
      if (instrument.sampleParamsModified) showWarning("Sample parameters modified!");
      showStatusLine();
    }
    return;
  }
  currentView = viewSample;
  showError(PrgMessages::prgErrorMessage(code, sampleWavPath));
  prgFileName.clear();
  clearTable();
  // voxedMain tests errorCode again after the main loop, so a value left here would turn a normal
  // quit into exit code 1.
  errorCode = 0;
}

void savePrgFile() {
  if (instrumentEmpty()) {
    showError("Nothing to save!");
    return;
  }
  std::string typed;
  bool escaped = false;
  nameDialog("Save PRG file", prgFileName, typed, escaped);
  if (escaped) return;
  const std::string name = saveName(typed);
  if (name.empty()) {  // no name: the file would be ".PRG", which no load could name
    showError("Can not write to " + prgDirectory + ".PRG!");
    return;
  }
  // The new name stays current even if the user then declines to overwrite or the write fails.
  prgFileName = name;
  const std::string path = prgDirectory + prgFileName + ".PRG";
  showStatusLine();
  if (canOpenForReading(path) && !askVerify("File exists - overwrite")) return;
  // A failed write leaves the old file whole and the instrument still changed.
  if (!PrgWriter::writePrgRows(path, instrument)) {
    showError("Can not write to " + path + "!");
    return;
  }
  instrument.unsavedChanges = false;
}

}  // namespace Voxed
