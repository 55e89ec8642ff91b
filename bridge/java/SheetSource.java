// A workbook as the converter sees it: its sheets by index from 0, each
// named, and each able to hand its cells, in order, to a text writer.

import java.io.IOException;

interface SheetSource {
  int count();

  String name(int index);

  void write(int index, TabbedTextWriter out) throws Exception;

  void close() throws IOException;
}
