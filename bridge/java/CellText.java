// The text a cell's value is written as: numbers in full precision with a
// dot (integers without one, very large and very small magnitudes with an
// exponent), values in a date format as ISO 8601 dates, times or both,
// booleans as TRUE and FALSE, errors as their code ("#DIV/0!").

import java.math.BigDecimal;
import java.util.Calendar;
import java.util.TimeZone;
import org.apache.poi.ss.usermodel.DateUtil;
import org.apache.poi.ss.usermodel.FormulaError;

final class CellText {
  private static final TimeZone kUTC = TimeZone.getTimeZone("UTC");

  private CellText() {}

  static String Number(double value, int formatIndex, String format, boolean dates1904) {
    if (format != null && DateUtil.isADateFormat(formatIndex, format) && DateUtil.isValidExcelDate(value))
      return Date(value, dates1904);
    return Number(value);
  }

  static String Number(double value) {
    if (Double.isNaN(value) || Double.isInfinite(value)) return Double.toString(value);
    if (value == Math.rint(value) && Math.abs(value) < 1e15) return Long.toString((long) value);
    BigDecimal exact = new BigDecimal(Double.toString(value)).stripTrailingZeros();
    int exponent = exact.precision() - exact.scale() - 1;
    if (exponent >= -7 && exponent < 21) return exact.toPlainString();
    return Double.toString(value);
  }

  // A serial day number as an ISO 8601 date, date and time, or (below one
  // day) time of day; milliseconds only where there are any.
  static String Date(double value, boolean dates1904) {
    Calendar c = DateUtil.getJavaCalendar(value, dates1904, kUTC, false);
    if (c == null) return Number(value);
    String time = String.format("%02d:%02d:%02d", c.get(Calendar.HOUR_OF_DAY), c.get(Calendar.MINUTE),
        c.get(Calendar.SECOND));
    int millis = c.get(Calendar.MILLISECOND);
    if (millis != 0) time += String.format(".%03d", millis);
    if (value < 1) return time;
    String date = String.format("%04d-%02d-%02d", c.get(Calendar.YEAR), c.get(Calendar.MONTH) + 1,
        c.get(Calendar.DAY_OF_MONTH));
    boolean midnight = c.get(Calendar.HOUR_OF_DAY) == 0 && c.get(Calendar.MINUTE) == 0
        && c.get(Calendar.SECOND) == 0 && millis == 0;
    return midnight ? date : date + "T" + time;
  }

  static String Boolean(boolean value) {
    return value ? "TRUE" : "FALSE";
  }

  static String Error(int code) {
    try {
      return FormulaError.forInt(code).getString();
    } catch (IllegalArgumentException e) {
      return "#N/A";
    }
  }
}
