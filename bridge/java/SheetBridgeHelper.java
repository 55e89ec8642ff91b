// The helper process the bridge plug-in starts: it answers the plug-in's
// requests, one line each, on its standard input and output, by calling the
// converter class.
//
// A request is a method name and its arguments separated by single spaces;
// a text argument comes last as its byte count, a colon and exactly that
// many bytes of UTF-8; a line feed ends the request:
//
//   getInt
//   MakeConverter <type> <n>:<path>
//   numberOfSheets <id>
//   sheetName <id> <index>
//   writeSheetToTabDelimitedTextFile <id> <index> <n>:<path>
//   release <id>
//
// Each answer is one line: "int <n>", "object <id>", "string <n>:<bytes>",
// "null", "done", or "error <n>:<message>" when the call threw. The helper
// says "ready 1" once the converter class and POI have loaded. It ends at
// the end of its input, on a request it cannot read, and after an error of
// the virtual machine itself (memory exhausted), which it answers first.
//
// Run as "SheetBridgeHelper convert <workbook> <type> <sheet> <text>" it
// converts one sheet and ends, so that the cost of a conversion can be
// measured on its own; "SheetBridgeHelper check" prints "java loaded".

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.FileOutputStream;
import java.io.FileDescriptor;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import java.util.Map;

public final class SheetBridgeHelper {
  static final int kMaxHead = 256;         // bytes of a request before its text
  static final int kMaxText = 1 << 16;     // bytes of a text argument

  private final InputStream in;
  private final OutputStream out;
  private final Map<Integer, ExcelToTabbedText> converters = new HashMap<>();
  private int nextId = 1;

  private SheetBridgeHelper(InputStream in, OutputStream out) {
    this.in = in;
    this.out = out;
  }

  public static void main(String[] args) throws Exception {
    if (args.length == 1 && args[0].equals("check")) {
      Load();
      System.out.print("java loaded");
      System.out.flush();
      return;
    }
    if (args.length == 5 && args[0].equals("convert")) {
      Object c = ExcelToTabbedText.MakeConverter(args[1], Integer.parseInt(args[2]));
      String written = c == null ? null
          : ((ExcelToTabbedText) c).writeSheetToTabDelimitedTextFile(Integer.parseInt(args[3]), args[4]);
      System.exit(written != null ? 0 : 1);
    }
    // Only answers go to the real standard output; anything else printed
    // goes to the standard error.
    OutputStream answers = new BufferedOutputStream(new FileOutputStream(FileDescriptor.out));
    System.setOut(new PrintStream(new FileOutputStream(FileDescriptor.err), true));
    Load();
    SheetBridgeHelper helper = new SheetBridgeHelper(new BufferedInputStream(System.in), answers);
    helper.Line("ready 1");
    helper.Serve();
  }

  // Loads the converter and the POI classes it uses, so that a missing jar
  // shows before the first request.
  private static void Load() throws ClassNotFoundException {
    Class.forName("ExcelToTabbedText");
    Class.forName("org.apache.poi.hssf.usermodel.HSSFWorkbook");
    Class.forName("org.apache.poi.openxml4j.opc.OPCPackage");
  }

  private void Serve() throws IOException {
    for (;;) {
      String[] head = Head();
      if (head == null) return;
      try {
        Answer(head);
      } catch (VirtualMachineError e) {
        Error(e);
        return;
      } catch (Throwable e) {
        Error(e);
      }
    }
  }

  private void Answer(String[] r) throws Exception {
    switch (r[0]) {
      case "getInt":
        Arguments(r, 1);
        Line("int " + ExcelToTabbedText.getInt());
        return;
      case "MakeConverter": {
        Arguments(r, 3);
        int type = Number(r[1]);
        String path = Text(r[2]);
        Object c = ExcelToTabbedText.MakeConverter(path, type);
        if (c == null) {
          Line("null");
          return;
        }
        int id = nextId++;
        converters.put(id, (ExcelToTabbedText) c);
        Line("object " + id);
        return;
      }
      case "numberOfSheets":
        Arguments(r, 2);
        Line("int " + Converter(r[1]).numberOfSheets());
        return;
      case "sheetName":
        Arguments(r, 3);
        String(Converter(r[1]).sheetName(Number(r[2])));
        return;
      case "writeSheetToTabDelimitedTextFile": {
        Arguments(r, 4);
        ExcelToTabbedText c = Converter(r[1]);
        int index = Number(r[2]);
        String(c.writeSheetToTabDelimitedTextFile(index, Text(r[3])));
        return;
      }
      case "release": {
        Arguments(r, 2);
        ExcelToTabbedText c = converters.remove(Number(r[1]));
        if (c != null) c.close();
        Line("done");
        return;
      }
      default:
        throw new ProtocolError("unknown request " + r[0]);
    }
  }

  // The words of the next request up to its text or its end; null at the
  // end of the input.
  private String[] Head() throws IOException {
    byte[] head = new byte[kMaxHead];
    int n = 0;
    for (;;) {
      int b = in.read();
      if (b < 0) {
        if (n == 0) return null;
        throw new ProtocolError("the input ends inside a request");
      }
      if (b == '\n' || b == ':') {
        String words = new String(head, 0, n, StandardCharsets.US_ASCII);
        if (b == ':') words += ":";
        return words.split(" ", -1);
      }
      if (n == kMaxHead) throw new ProtocolError("a request is too long");
      head[n++] = (byte) b;
    }
  }

  // The text whose count ends the request ("<n>:"), read with its line feed.
  private String Text(String word) throws IOException {
    if (!word.endsWith(":")) throw new ProtocolError("a text argument has no count");
    int count = Number(word.substring(0, word.length() - 1));
    if (count < 0 || count > kMaxText) throw new ProtocolError("a text argument is too long");
    byte[] bytes = in.readNBytes(count);
    if (bytes.length != count || in.read() != '\n') throw new ProtocolError("a text argument is cut short");
    return new String(bytes, StandardCharsets.UTF_8);
  }

  private static void Arguments(String[] r, int count) throws ProtocolError {
    if (r.length != count) throw new ProtocolError(r[0] + " takes " + (count - 1) + " arguments");
  }

  private static int Number(String word) throws ProtocolError {
    try {
      return Integer.parseInt(word);
    } catch (NumberFormatException e) {
      throw new ProtocolError("\"" + word + "\" is not a number");
    }
  }

  private ExcelToTabbedText Converter(String word) throws ProtocolError {
    ExcelToTabbedText c = converters.get(Number(word));
    if (c == null) throw new IllegalArgumentException("no converter " + word);
    return c;
  }

  private void String(String s) throws IOException {
    if (s == null) {
      Line("null");
      return;
    }
    byte[] bytes = s.getBytes(StandardCharsets.UTF_8);
    out.write(("string " + bytes.length + ":").getBytes(StandardCharsets.US_ASCII));
    out.write(bytes);
    out.write('\n');
    out.flush();
  }

  private void Error(Throwable e) throws IOException {
    if (e instanceof ProtocolError) throw (ProtocolError) e;
    String message = e.getMessage() != null ? e.getClass().getSimpleName() + ": " + e.getMessage()
                                            : e.getClass().getSimpleName();
    byte[] bytes = message.getBytes(StandardCharsets.UTF_8);
    if (bytes.length > 1000) bytes = java.util.Arrays.copyOf(bytes, 1000);
    out.write(("error " + bytes.length + ":").getBytes(StandardCharsets.US_ASCII));
    out.write(bytes);
    out.write('\n');
    out.flush();
  }

  private void Line(String line) throws IOException {
    out.write((line + "\n").getBytes(StandardCharsets.US_ASCII));
    out.flush();
  }

  // A request that cannot be read: the helper and the plug-in no longer
  // agree where requests begin, so the helper ends.
  static final class ProtocolError extends IOException {
    private static final long serialVersionUID = 1L;

    ProtocolError(String message) {
      super(message);
    }
  }
}
