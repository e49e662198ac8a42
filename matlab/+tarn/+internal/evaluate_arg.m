function value = evaluate_arg(expression, data_params)
% The value of a shock's distribution argument, a MATLAB expression over the
% parameter vector data_params (as the model description writes it).
value = eval(expression);
end
