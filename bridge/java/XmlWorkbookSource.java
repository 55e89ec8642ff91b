// XML workbooks (the zip package kind), read as they stream: POI's package
// layer finds the parts, and SAX handlers of our own read the workbook part
// (sheet names and the date system), the styles (which cells hold dates)
// and each sheet's cells, so that memory stays small whatever the size of
// a sheet. Documents that declare a document type are refused, so no
// outside entity is ever read.

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import javax.xml.XMLConstants;
import javax.xml.parsers.SAXParserFactory;
import org.apache.poi.openxml4j.exceptions.InvalidFormatException;
import org.apache.poi.openxml4j.opc.OPCPackage;
import org.apache.poi.openxml4j.opc.PackageAccess;
import org.apache.poi.openxml4j.opc.PackagePart;
import org.apache.poi.openxml4j.opc.PackageRelationship;
import org.apache.poi.openxml4j.opc.PackageRelationshipCollection;
import org.apache.poi.ss.usermodel.BuiltinFormats;
import org.apache.poi.xssf.eventusermodel.ReadOnlySharedStringsTable;
import org.xml.sax.Attributes;
import org.xml.sax.SAXException;
import org.xml.sax.XMLReader;
import org.xml.sax.helpers.DefaultHandler;

final class XmlWorkbookSource implements SheetSource {
  static final int kMaxCellText = 32767;  // characters of the longest cell
  static final int kMaxSheets = 1 << 16;

  private static final String kOfficeDocument =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
  private static final String kStrictOfficeDocument =
      "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
  private static final String kSharedStrings = "sharedStrings";
  private static final String kStyles = "styles";

  private final OPCPackage pack;
  private final PackagePart workbookPart;
  private final List<String> names = new ArrayList<>();
  private final List<String> ids = new ArrayList<>();
  private boolean dates1904 = false;
  private ReadOnlySharedStringsTable strings;  // read on the first write
  private Styles styles;

  XmlWorkbookSource(File file) throws IOException {
    try {
      pack = OPCPackage.open(file, PackageAccess.READ);
    } catch (InvalidFormatException | RuntimeException e) {
      throw new IOException("not a readable workbook package: " + e.getMessage(), e);
    }
    try {
      workbookPart = MainPart(pack);
      Parse(workbookPart, new WorkbookHandler());
    } catch (Exception e) {
      pack.revert();
      throw e instanceof IOException ? (IOException) e : new IOException(e.getMessage(), e);
    }
  }

  public int count() {
    return names.size();
  }

  public String name(int index) {
    return names.get(index);
  }

  public void write(int index, TabbedTextWriter out) throws Exception {
    if (styles == null) {
      PackagePart part = Related(workbookPart, kStyles);
      styles = new Styles();
      if (part != null) Parse(part, styles);
      PackagePart shared = Related(workbookPart, kSharedStrings);
      strings = shared != null ? new ReadOnlySharedStringsTable(shared, false) : null;
    }
    PackageRelationship rel = workbookPart.getRelationship(ids.get(index));
    if (rel == null) throw new IOException("sheet \"" + names.get(index) + "\" has no part");
    Parse(workbookPart.getRelatedPart(rel), new SheetHandler(out));
  }

  public void close() {
    pack.revert();
  }

  private static PackagePart MainPart(OPCPackage pack) throws Exception {
    PackageRelationshipCollection rels = pack.getRelationshipsByType(kOfficeDocument);
    if (rels.size() == 0) rels = pack.getRelationshipsByType(kStrictOfficeDocument);
    if (rels.size() == 0) throw new IOException("the package holds no document");
    PackagePart part = pack.getPart(rels.getRelationship(0));
    if (part == null || !part.getContentType().contains("sheet.main"))
      throw new IOException("the package holds no workbook");
    return part;
  }

  // The first part related to from whose relationship type ends in kind.
  private static PackagePart Related(PackagePart from, String kind) throws Exception {
    for (PackageRelationship rel : from.getRelationships())
      if (rel.getRelationshipType().endsWith("/" + kind)) return from.getRelatedPart(rel);
    return null;
  }

  private static void Parse(PackagePart part, DefaultHandler handler) throws Exception {
    SAXParserFactory factory = SAXParserFactory.newInstance();
    factory.setNamespaceAware(true);
    factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
    factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
    XMLReader reader = factory.newSAXParser().getXMLReader();
    reader.setContentHandler(handler);
    try (InputStream in = part.getInputStream()) {
      reader.parse(new org.xml.sax.InputSource(in));
    }
  }

  // workbook.xml: <workbookPr date1904="1"/> and <sheets><sheet name r:id/>.
  private final class WorkbookHandler extends DefaultHandler {
    @Override
    public void startElement(String uri, String local, String qName, Attributes a) throws SAXException {
      if (local.equals("workbookPr")) {
        String d = a.getValue("date1904");
        dates1904 = "1".equals(d) || "true".equals(d);
      } else if (local.equals("sheet")) {
        String name = a.getValue("name");
        String id = null;
        for (int i = 0; i < a.getLength(); i++)
          if (a.getLocalName(i).equals("id") && a.getURI(i).contains("relationships")) id = a.getValue(i);
        if (name == null || id == null) throw new SAXException("a sheet has no name or no part");
        if (names.size() >= kMaxSheets) throw new SAXException("the workbook lists too many sheets");
        names.add(name);
        ids.add(id);
      }
    }
  }

  // styles.xml: the number format of each cell format (<cellXfs><xf>), and
  // the formats the workbook defines (<numFmts><numFmt>).
  static final class Styles extends DefaultHandler {
    final Map<Integer, String> formats = new HashMap<>();
    final List<Integer> cellFormats = new ArrayList<>();
    private boolean inCellXfs = false;

    @Override
    public void startElement(String uri, String local, String qName, Attributes a) throws SAXException {
      if (local.equals("numFmt")) {
        Integer id = Int(a.getValue("numFmtId"));
        if (id != null && a.getValue("formatCode") != null) formats.put(id, a.getValue("formatCode"));
      } else if (local.equals("cellXfs")) {
        inCellXfs = true;
      } else if (local.equals("xf") && inCellXfs) {
        Integer id = Int(a.getValue("numFmtId"));
        cellFormats.add(id != null ? id : 0);
      }
    }

    @Override
    public void endElement(String uri, String local, String qName) {
      if (local.equals("cellXfs")) inCellXfs = false;
    }

    int formatIndex(int style) {
      return style >= 0 && style < cellFormats.size() ? cellFormats.get(style) : 0;
    }

    String format(int index) {
      String own = formats.get(index);
      return own != null ? own : BuiltinFormats.getBuiltinFormat(index);
    }
  }

  // A sheet part: <sheetData><row r><c r s t><v/><is><t/></is></c></row>.
  private final class SheetHandler extends DefaultHandler {
    private final TabbedTextWriter out;
    private final StringBuilder text = new StringBuilder();
    private int row = -1;
    private int column = -1;
    private int style = 0;
    private String type = null;
    private boolean collect = false;  // inside <v>, or a <t> of an inline string
    private boolean inInline = false;
    private boolean inPhonetic = false;
    private boolean hasValue = false;

    SheetHandler(TabbedTextWriter out) {
      this.out = out;
    }

    @Override
    public void startElement(String uri, String local, String qName, Attributes a) throws SAXException {
      switch (local) {
        case "row": {
          Integer r = Int(a.getValue("r"));
          row = r != null ? r - 1 : row + 1;
          column = -1;
          break;
        }
        case "c": {
          String ref = a.getValue("r");
          column = ref != null ? Column(ref) : column + 1;
          Integer s = Int(a.getValue("s"));
          style = s != null ? s : 0;
          type = a.getValue("t");
          text.setLength(0);
          hasValue = false;
          break;
        }
        case "v":
          collect = true;
          hasValue = true;
          break;
        case "is":
          inInline = true;
          hasValue = true;
          break;
        case "rPh":
          inPhonetic = true;
          break;
        case "t":
          if (inInline && !inPhonetic) collect = true;
          break;
        default:
          break;
      }
    }

    @Override
    public void characters(char[] ch, int start, int length) throws SAXException {
      if (!collect) return;
      if (text.length() + length > kMaxCellText) throw new SAXException("a cell holds too much text");
      text.append(ch, start, length);
    }

    @Override
    public void endElement(String uri, String local, String qName) throws SAXException {
      switch (local) {
        case "v":
        case "t":
          collect = false;
          break;
        case "is":
          inInline = false;
          break;
        case "rPh":
          inPhonetic = false;
          break;
        case "c":
          // A formula the writing program never computed holds an empty
          // value: the cell arrives empty, as a formula without a result.
          if (hasValue && !Uncomputed()) {
            try {
              out.cell(row, column, Text());
            } catch (IOException e) {
              throw new SAXException(e.getMessage(), e);
            }
          }
          break;
        default:
          break;
      }
    }

    private boolean Uncomputed() {
      return (type == null || type.equals("n") || type.equals("b") || type.equals("e") || type.equals("str"))
          && text.toString().trim().isEmpty();
    }

    private String Cell() {
      return CellName(row, column);
    }

    private String Text() throws SAXException {
      String value = text.toString();
      if (type == null || type.equals("n")) {
        double number;
        try {
          number = Double.parseDouble(value.trim());
        } catch (NumberFormatException e) {
          throw new SAXException("cell " + Cell() + " holds a number that is not one");
        }
        int index = styles.formatIndex(style);
        return CellText.Number(number, index, styles.format(index), dates1904);
      }
      switch (type) {
        case "s": {
          Integer i = Int(value.trim());
          if (strings == null || i == null || i < 0 || i >= strings.getUniqueCount())
            throw new SAXException("cell " + Cell() + " names a shared text that does not exist");
          return SharedText(i);
        }
        case "b":
          return CellText.Boolean(value.trim().equals("1") || value.trim().equals("true"));
        default:  // "str", "inlineStr", "e" (the error's own text), "d" (already ISO 8601)
          return value;
      }
    }
  }

  // The shared text at index i. Its rich-text form needs XML schema classes
  // that Debian's POI leaves out, so the plain text is asked for.
  @SuppressWarnings("deprecation")
  private String SharedText(int i) {
    return strings.getEntryAt(i);
  }

  // The column (from 0) of a cell reference such as "AB12"; -1 when it has
  // no letters.
  static int Column(String ref) {
    int column = 0;
    int i = 0;
    for (; i < ref.length() && i < 4; i++) {
      char ch = ref.charAt(i);
      if (ch < 'A' || ch > 'Z') break;
      column = column * 26 + (ch - 'A' + 1);
    }
    return column - 1;
  }

  // A cell's name as a spreadsheet writes it: "B4" for row 3, column 1
  // (both from 0).
  static String CellName(int row, int column) {
    StringBuilder letters = new StringBuilder();
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(0, (char) ('A' + (c - 1) % 26));
    return letters + Integer.toString(row + 1);
  }

  static Integer Int(String s) {
    if (s == null) return null;
    try {
      return Integer.valueOf(s);
    } catch (NumberFormatException e) {
      return null;
    }
  }
}
