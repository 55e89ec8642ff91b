// The workbook converter: one workbook opened read-only, its sheets counted,
// named and written as tab-delimited text. Its five public methods are the
// ones the bridge plug-in calls, with these signatures:
//
//   static int getInt()                                  ()I
//   static Object MakeConverter(String path, int type)   (Ljava/lang/String;I)Ljava/lang/Object;
//   int numberOfSheets()                                 ()I
//   String sheetName(int index)                          (I)Ljava/lang/String;
//   String writeSheetToTabDelimitedTextFile(int, String) (ILjava/lang/String;)Ljava/lang/String;
//
// The file type is 1 for a binary workbook, 2 for an XML workbook and 3 for
// either; a file of another kind than the type asks for makes no converter.
// A workbook is never written to: the binary kind is read from a read-only
// file system, the XML kind from a package opened for reading.

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

public final class ExcelToTabbedText {
  static final int kBinaryWorkbook = 1;
  static final int kXmlWorkbook = 2;
  static final int kAnyWorkbook = 3;

  private final SheetSource source;

  private ExcelToTabbedText(SheetSource source) {
    this.source = source;
  }

  // The version of the converter; called before every converter is made.
  public static int getInt() {
    return 1;
  }

  // The converter of the workbook at path read as the given type; null when
  // the file is not of that type. A file of the type that cannot be read
  // throws, with the reason.
  public static Object MakeConverter(String path, int type) throws IOException {
    if (path == null) return null;
    File file = new File(path);
    int kind = Kind(file);
    if (kind == kBinaryWorkbook && (type == kBinaryWorkbook || type == kAnyWorkbook))
      return new ExcelToTabbedText(new BinaryWorkbookSource(file));
    if (kind == kXmlWorkbook && (type == kXmlWorkbook || type == kAnyWorkbook))
      return new ExcelToTabbedText(new XmlWorkbookSource(file));
    return null;
  }

  public int numberOfSheets() {
    return source.count();
  }

  // The name of the sheet at index (from 0); null outside the sheets.
  public String sheetName(int index) {
    if (index < 0 || index >= source.count()) return null;
    return source.name(index);
  }

  // Writes the sheet at index to path and answers path; null (and nothing
  // written) for an index outside the sheets. The text is made whole in a
  // file beside path and takes its name only when it is complete.
  public String writeSheetToTabDelimitedTextFile(int index, String path) throws Exception {
    if (index < 0 || index >= source.count() || path == null) return null;
    try (TabbedTextWriter out = TabbedTextWriter.Create(new File(path))) {
      source.write(index, out);
      out.commit();
    }
    return path;
  }

  // Closes the workbook.
  public void close() throws IOException {
    source.close();
  }

  // What the file's first bytes say it is: a compound file (binary
  // workbook), a zip package (XML workbook), or 0.
  private static int Kind(File file) throws IOException {
    byte[] head = new byte[8];
    int got = 0;
    try (InputStream in = new FileInputStream(file)) {
      while (got < head.length) {
        int n = in.read(head, got, head.length - got);
        if (n < 0) break;
        got += n;
      }
    }
    if (got == 8 && (head[0] & 0xFF) == 0xD0 && (head[1] & 0xFF) == 0xCF && head[2] == 0x11
        && (head[3] & 0xFF) == 0xE0 && (head[4] & 0xFF) == 0xA1 && (head[5] & 0xFF) == 0xB1
        && head[6] == 0x1A && (head[7] & 0xFF) == 0xE1)
      return kBinaryWorkbook;
    if (got >= 4 && head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4) return kXmlWorkbook;
    return 0;
  }
}
