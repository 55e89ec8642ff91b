// Writes the bridge tests' workbooks with POI: the same three sheets as a
// binary workbook (three_sheets.xls, through POI's HSSF model) and as an
// XML workbook (three_sheets.xlsx, its parts written into a package made by
// POI's package layer), or one large sheet of numbers for the benchmark.
//
//   MakeWorkbooks small <folder>
//   MakeWorkbooks large <file.xlsx> <rows> <columns>
//
// The third sheet ("Gamma") holds a text, a number, a date, an empty cell
// (a formatted cell without a value in its second row) and a cell holding
// a tab in each of its first rows; the second ("Beta
// Two") a small table. entity.xlsx is three_sheets.xlsx with a first
// sheet that names an outside entity. two_sheets.xlsx holds two small
// tables of numbers ("Sales" and "Costs").

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.time.LocalDate;
import java.util.ArrayList;
import java.util.List;
import org.apache.poi.hssf.usermodel.HSSFCellStyle;
import org.apache.poi.hssf.usermodel.HSSFRow;
import org.apache.poi.hssf.usermodel.HSSFSheet;
import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.openxml4j.opc.OPCPackage;
import org.apache.poi.openxml4j.opc.PackagePart;
import org.apache.poi.openxml4j.opc.PackagePartName;
import org.apache.poi.openxml4j.opc.PackageRelationshipTypes;
import org.apache.poi.openxml4j.opc.PackagingURIHelper;
import org.apache.poi.openxml4j.opc.TargetMode;

public final class MakeWorkbooks {
  static final String[] kNames = {"Alpha", "Beta Two", "Gamma"};
  static final String kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  static final String kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

  // A cell of the fixture: kind 's' text, 'n' number (a date when shown
  // through a date format), 'b' boolean, 'e' empty (a format, no value),
  // 'f' a formula (its text) the writer never computed, with an empty value
  // when number is 0 and no value at all otherwise, 'x' a number cell whose
  // value (its text) is not a number.
  static final class Cell {
    final int row, column;
    final char kind;
    final String text;
    final double number;
    final int format;  // 0 general, 1 date, 2 date and time, 3 time

    Cell(int row, int column, char kind, String text, double number, int format) {
      this.row = row;
      this.column = column;
      this.kind = kind;
      this.text = text;
      this.number = number;
      this.format = format;
    }
  }

  static Cell S(int r, int c, String t) { return new Cell(r, c, 's', t, 0, 0); }
  static Cell N(int r, int c, double v) { return new Cell(r, c, 'n', null, v, 0); }
  static Cell D(int r, int c, double v, int f) { return new Cell(r, c, 'n', null, v, f); }
  static Cell B(int r, int c, boolean v) { return new Cell(r, c, 'b', null, v ? 1 : 0, 0); }
  static Cell E(int r, int c) { return new Cell(r, c, 'e', null, 0, 1); }
  static Cell F(int r, int c, String formula, boolean emptyValue) {
    return new Cell(r, c, 'f', formula, emptyValue ? 0 : 1, 0);
  }
  static Cell X(int r, int c, String value) { return new Cell(r, c, 'x', value, 0, 0); }

  static double Serial(int y, int m, int d, int hh, int mm, int ss) {
    long days = LocalDate.of(y, m, d).toEpochDay() - LocalDate.of(1899, 12, 30).toEpochDay();
    return days + (hh * 3600 + mm * 60 + ss) / 86400.0;
  }

  static List<List<Cell>> Sheets() {
    List<List<Cell>> sheets = new ArrayList<>();
    sheets.add(List.of(S(0, 0, "one")));
    sheets.add(List.of(S(0, 0, "x"), S(0, 1, "y"), N(1, 0, 1), N(1, 1, 2.5)));
    sheets.add(List.of(
        S(0, 0, "Name"), S(0, 1, "Value"), S(0, 2, "When"), S(0, 4, "Note"),
        S(1, 0, "pi"), N(1, 1, Math.PI), D(1, 2, Serial(2024, 2, 29, 0, 0, 0), 1), E(1, 3),
        S(1, 4, "tab\there"), E(1, 6),
        S(2, 0, "big"), N(2, 1, 1234567890123.0), D(2, 2, Serial(2001, 12, 31, 13, 45, 30), 2),
        S(2, 4, "line\nbreak"),
        S(3, 0, "small"), N(3, 1, -0.000125), D(3, 2, 0.75, 3), B(3, 3, true), S(3, 4, "\u00fcn\u00ef"),
        S(5, 0, "after gap"), N(5, 1, 1e-12)));
    return sheets;
  }

  // Two small tables of numbers, their labels different.
  static List<List<Cell>> TwoSheets() {
    List<List<Cell>> sheets = new ArrayList<>();
    sheets.add(List.of(S(0, 1, "North"), S(0, 2, "South"), S(1, 0, "Oak"), N(1, 1, 4), N(1, 2, 6),
        S(2, 0, "Elm"), N(2, 1, 5), N(2, 2, 7)));
    sheets.add(List.of(S(0, 1, "East"), S(0, 2, "West"), S(1, 0, "Ash"), N(1, 1, 3), N(1, 2, 9)));
    return sheets;
  }

  public static void main(String[] args) throws Exception {
    if (args.length == 2 && args[0].equals("small")) {
      File folder = new File(args[1]);
      folder.mkdirs();
      WriteBinary(new File(folder, "three_sheets.xls"));
      WriteXml(new File(folder, "three_sheets.xlsx"), Sheets(), kNames, null);
      WriteXml(new File(folder, "entity.xlsx"), Sheets(), kNames, kEntitySheet);
      WriteXml(new File(folder, "two_sheets.xlsx"), TwoSheets(), new String[] {"Sales", "Costs"}, null);
      // Sheets as script libraries write them: formulas with no stored
      // result, and a number cell that is not one.
      WriteXml(new File(folder, "formulas.xlsx"),
          List.of(List.of(S(0, 0, "Item"), S(0, 1, "Amount"), S(1, 0, "a"), N(1, 1, 4), S(2, 0, "b"), N(2, 1, 6),
                      S(3, 0, "Total"), F(3, 1, "SUM(B2:B3)", true), F(3, 2, "B4*2", false)),
              List.of(S(0, 0, "Amount"), N(1, 0, 4), X(3, 1, "four"))),
          new String[] {"Uncached", "Damaged"}, null);
    } else if (args.length == 4 && args[0].equals("large")) {
      WriteLarge(new File(args[1]), Integer.parseInt(args[2]), Integer.parseInt(args[3]));
    } else {
      System.err.println("usage: MakeWorkbooks small <folder> | large <file> <rows> <columns>");
      System.exit(2);
    }
  }

  static void WriteBinary(File file) throws IOException {
    try (HSSFWorkbook wb = new HSSFWorkbook()) {
      HSSFCellStyle[] styles = new HSSFCellStyle[4];
      String[] formats = {null, "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss", "hh:mm:ss"};
      for (int f = 1; f < 4; f++) {
        styles[f] = wb.createCellStyle();
        styles[f].setDataFormat(wb.createDataFormat().getFormat(formats[f]));
      }
      List<List<Cell>> sheets = Sheets();
      for (int i = 0; i < sheets.size(); i++) {
        HSSFSheet sheet = wb.createSheet(kNames[i]);
        for (Cell c : sheets.get(i)) {
          HSSFRow row = sheet.getRow(c.row) != null ? sheet.getRow(c.row) : sheet.createRow(c.row);
          org.apache.poi.hssf.usermodel.HSSFCell cell = row.createCell(c.column);
          if (c.kind == 's') cell.setCellValue(c.text);
          else if (c.kind == 'b') cell.setCellValue(c.number != 0);
          else if (c.kind == 'n') cell.setCellValue(c.number);
          if (c.format != 0) cell.setCellStyle(styles[c.format]);
        }
      }
      try (OutputStream out = new FileOutputStream(file)) {
        wb.write(out);
      }
    }
  }

  // A first sheet that would read a file of the machine into a cell
  // through an outside entity.
  static final String kEntitySheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      + "<!DOCTYPE worksheet [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n<worksheet xmlns=\""
      + kMain + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&secret;</t></is></c></row>"
      + "</sheetData></worksheet>";

  // Writes the sheets as an XML workbook; firstSheet, when given, stands
  // as the first sheet's part in place of its cells.
  static void WriteXml(File file, List<List<Cell>> sheets, String[] names, String firstSheet) throws Exception {
    file.delete();
    OPCPackage pack = OPCPackage.create(file);
    PackagePartName wbName = PackagingURIHelper.createPartName("/xl/workbook.xml");
    PackagePart wb = pack.createPart(wbName,
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    pack.addRelationship(wbName, TargetMode.INTERNAL, PackageRelationshipTypes.CORE_DOCUMENT);
    StringBuilder book = new StringBuilder("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workbook xmlns=\""
        + kMain + "\" xmlns:r=\"" + kRel + "\"><sheets>");
    List<String> shared = new ArrayList<>();
    for (int i = 0; i < sheets.size(); i++) {
      PackagePartName name = PackagingURIHelper.createPartName("/xl/worksheets/sheet" + (i + 1) + ".xml");
      PackagePart part = pack.createPart(name,
          "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
      String id = wb.addRelationship(name, TargetMode.INTERNAL, kRel + "/worksheet").getId();
      book.append("<sheet name=\"").append(Escape(names[i])).append("\" sheetId=\"").append(i + 1)
          .append("\" r:id=\"").append(id).append("\"/>");
      try (Writer w = new OutputStreamWriter(part.getOutputStream(), StandardCharsets.UTF_8)) {
        if (i == 0 && firstSheet != null) w.write(firstSheet);
        else WriteSheet(w, sheets.get(i), shared);
      }
    }
    book.append("</sheets></workbook>");
    Write(wb, book.toString());
    PackagePartName stylesName = PackagingURIHelper.createPartName("/xl/styles.xml");
    Write(pack.createPart(stylesName, "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<styleSheet xmlns=\"" + kMain + "\">"
            + "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd hh:mm:ss\"/></numFmts>"
            + "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs>"
            + "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
            + "<xf numFmtId=\"21\"/></cellXfs></styleSheet>");
    wb.addRelationship(stylesName, TargetMode.INTERNAL, kRel + "/styles");
    PackagePartName stringsName = PackagingURIHelper.createPartName("/xl/sharedStrings.xml");
    StringBuilder sst = new StringBuilder("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"" + kMain
        + "\" count=\"" + shared.size() + "\" uniqueCount=\"" + shared.size() + "\">");
    for (String s : shared) sst.append("<si><t xml:space=\"preserve\">").append(Escape(s)).append("</t></si>");
    sst.append("</sst>");
    Write(pack.createPart(stringsName,
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"), sst.toString());
    wb.addRelationship(stringsName, TargetMode.INTERNAL, kRel + "/sharedStrings");
    pack.close();
  }

  // Texts alternate between the shared table and inline strings, so that
  // both kinds are read.
  static void WriteSheet(Writer w, List<Cell> cells, List<String> shared) throws IOException {
    w.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"" + kMain + "\"><sheetData>");
    int row = -1;
    int texts = 0;
    for (Cell c : cells) {
      if (c.row != row) {
        if (row >= 0) w.write("</row>");
        row = c.row;
        w.write("<row r=\"" + (row + 1) + "\">");
      }
      String ref = (char) ('A' + c.column) + Integer.toString(c.row + 1);
      if (c.kind == 's' && texts++ % 2 == 0) {
        shared.add(c.text);
        w.write("<c r=\"" + ref + "\" t=\"s\"><v>" + (shared.size() - 1) + "</v></c>");
      } else if (c.kind == 's') {
        w.write("<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + Escape(c.text)
            + "</t></is></c>");
      } else if (c.kind == 'b') {
        w.write("<c r=\"" + ref + "\" t=\"b\"><v>" + (int) c.number + "</v></c>");
      } else if (c.kind == 'f') {
        w.write("<c r=\"" + ref + "\"><f>" + Escape(c.text) + "</f>" + (c.number == 0 ? "<v></v>" : "") + "</c>");
      } else if (c.kind == 'x') {
        w.write("<c r=\"" + ref + "\"><v>" + Escape(c.text) + "</v></c>");
      } else if (c.kind == 'e') {
        w.write("<c r=\"" + ref + "\" s=\"" + c.format + "\"/>");
      } else {
        w.write("<c r=\"" + ref + "\"" + (c.format != 0 ? " s=\"" + c.format + "\"" : "") + "><v>"
            + Double.toString(c.number) + "</v></c>");
      }
    }
    if (row >= 0) w.write("</row>");
    w.write("</sheetData></worksheet>");
  }

  static void WriteLarge(File file, int rows, int columns) throws Exception {
    List<Cell> cells = new ArrayList<>(rows * columns);
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < columns; c++) cells.add(N(r, c, r * 10.0 + c + 0.25));
    WriteXml(file, List.of(cells), new String[] {"Large"}, null);
  }

  static void Write(PackagePart part, String text) throws IOException {
    try (OutputStream out = part.getOutputStream()) {
      out.write(text.getBytes(StandardCharsets.UTF_8));
    }
  }

  static String Escape(String s) {
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;")
        .replace("\t", "&#9;").replace("\n", "&#10;");
  }
}
